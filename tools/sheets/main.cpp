// Draws the contact sheets of the body parts from the baked assets, as the catalogues describe them:
//   quillomer-sheets ASSETS_FOLDER OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "characters/mouth/mouth_catalogue.hpp"
#include "characters/mouth/mouth_sequences.hpp"
#include "characters/mouth/mouth_sheets.hpp"
#include "characters/palette.hpp"
#include "common/log.hpp"
#include "contact_sheet.hpp"
#include "part_drawings.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/engine.hpp"

namespace {

namespace fs = std::filesystem;
using sheets::ContactSheet;

// A colour for each type in turn, so neighbours differ.
std::string colourFor(std::size_t n) {
    // Steps through the palette four names at a time from index 1, wrapping at the end: n = 0, 1,
    // 2 gives indices 1, 5, 9 in a list long enough. The list's size is the divisor, so the
    // palette must hold at least one name.
    const auto& names = characters::palette::baseNames();
    return names[(n * 4 + 1) % names.size()];
}

// Holds what the drawing methods share: the stage, the output folder, the log given to the
// catalogues and the failure count. Each method loads its own catalogues, fills a sheet cell by
// cell through callbacks, then passes it to write(). The methods don't depend on one another's
// results, so their order only sets the order of the files.
class Sheets {
  public:
    Sheets(platform::Stage& stage, fs::path out) : stage_(stage), out_(std::move(out)), log_(false, quiet_) {}

    int failures() const { return failures_; }

    // Adds the extension and the folder, so "faces" becomes faces.png under out_. A failed write
    // is reported and counted but doesn't stop the run, so the other sheets still get their turn.
    // Paths on standard output are therefore only those that were written.
    void write(ContactSheet& sheet, const std::string& name) {
        const fs::path file = out_ / (name + ".png");
        if (sheet.write(file)) {
            std::printf("%s\n", file.c_str());
        } else {
            std::fprintf(stderr, "could not write %s\n", file.c_str());
            ++failures_;
        }
    }

    // Also runs dressedHeads() and smallParts(), so this one call yields three files.
    void heads() {
        const characters::FaceCatalogue faces(log_);
        ContactSheet sheet(stage_, "Faces, tinted, with two front eyes; red dot: mouth", 5, 420, 460);
        std::size_t n = 0;
        const characters::EyesCatalogue eyes(log_);
        for (const std::string& type : characters::faceTypes()) {
            // The result is dereferenced without a test, so every name in faceTypes() must have an
            // entry in the catalogue. The other catalogue loops here rely on the same rule.
            const auto face = *faces.getElement(type);
            // The callback borrows face and n by reference, and both change or end with this pass
            // of the loop. It has to run before add() returns, or it would see the wrong colour
            // and a dead face.
            sheet.add(type + " " + face.size, [&](platform::Group& g) {
                sheets::drawHead(g, face, colourFor(n), eyes.getElement("T2"), "simpleL", 2);
            });
            ++n;
        }
        write(sheet, "faces");
        dressedHeads();
        smallParts();
    }

    // Every face with ears and each hair type it places on purpose, to see where they root.
    void dressedHeads() {
        const characters::FaceCatalogue faces(log_);
        const characters::EarsCatalogue ears(log_);
        const characters::HairCatalogue hair(log_);
        const characters::EyesCatalogue eyes(log_);
        const auto eye = *eyes.getElement("T2");
        ContactSheet sheet(stage_, "Heads: ears T2, T6 and hair at the face's own points, a row a face", 6, 360, 420);
        std::size_t n = 0;
        // Six hair types, the same number as the sheet is given above; change the two together to
        // keep a row a face.
        const char* hairs[] = {"T1", "T3", "T5", "T7", "T13", "T15"};
        for (const std::string& type : characters::faceTypes()) {
            const auto face = *faces.getElement(type);
            sheet.newRow();
            // Taken once per face, outside the callback, so all the heads in a row share a colour
            // and only ears and hair vary.
            const std::string colour = colourFor(n++);
            for (std::size_t i = 0; i < std::size(hairs); ++i) {
                // Even places get ear T2 and odd ones T6: hair T1, T5 and T13 go with T2, and T3,
                // T7 and T15 with T6.
                const auto ear = *ears.getElement(i % 2 == 0 ? "T2" : "T6");
                const auto tuft = *hair.getElement(hairs[i]);
                sheet.add(type + " hair " + hairs[i], [&](platform::Group& g) {
                    sheets::drawDressedHead(g, face, colour, ear, hairs[i], tuft, eye);
                });
            }
        }
        write(sheet, "heads");
    }

    void smallParts() {
        ContactSheet sheet(stage_, "Necks, ears and hair tufts, tinted; dot: pivot", 8, 260, 320);
        // One counter runs through necks, ears and tufts, so the colours carry on from one kind to
        // the next instead of starting over.
        std::size_t n = 0;
        const characters::NeckCatalogue necks(log_);
        for (const std::string& type : characters::neckTypes()) {
            const auto neck = *necks.getElement(type);
            sheet.add("neck " + type, [&](platform::Group& g) {
                // The counter moves inside the callback, so the colours step evenly only if each
                // callback runs exactly once. It moves for a pre-painted neck too, although its
                // colour is then not used.
                sheets::picture(g, neck, colourFor(n++), neck.pngColor);
                sheets::dot(g, 0, 0, {0.9, 0.1, 0.5});
                // The second dot marks where the head sits, measured from the neck's pivot at 0,
                // 0.
                sheets::dot(g, 0, neck.headPosY, {0.1, 0.3, 0.9});
            });
        }
        sheet.newRow();
        const characters::EarsCatalogue ears(log_);
        for (const std::string& type : characters::earTypes()) {
            const auto ear = *ears.getElement(type);
            sheet.add("ear " + type, [&](platform::Group& g) {
                // No pre-painted colour is passed for ears, so they are always tinted, unlike
                // necks and tufts.
                sheets::picture(g, ear, colourFor(n++));
                sheets::dot(g, 0, 0, {0.9, 0.1, 0.5});
            });
        }
        sheet.newRow();
        const characters::HairCatalogue hair(log_);
        for (const std::string& type : characters::hairTypes()) {
            const auto tuft = *hair.getElement(type);
            sheet.add("hair " + type, [&](platform::Group& g) {
                sheets::picture(g, tuft, colourFor(n++), tuft.pngColor);
                sheets::dot(g, 0, 0, {0.9, 0.1, 0.5});
            });
        }
        write(sheet, "necks_ears_hair");
    }

    void eyeTypes() {
        const characters::EyesCatalogue eyes(log_);
        ContactSheet sheet(stage_, "Eye types, left and right hand, on a tinted back", 6, 260, 300);
        for (const std::string& type : characters::eyeTypes()) {
            const auto eye = *eyes.getElement(type);
            // Left then right, so the two hands of a type are neighbours and the mirroring is easy
            // to compare.
            for (bool right : {false, true}) {
                sheet.add(type + " " + eye.category + (right ? " R" : " L"),
                          [&](platform::Group& g) { sheets::drawEye(g, eye, "ORANGE_D", right); });
            }
        }
        write(sheet, "eyes");
    }

    // Every face with every eye category and count: one sheet a face, a row a category.
    void faceEyes() {
        const characters::FaceCatalogue faces(log_);
        const characters::EyesCatalogue eyes(log_);
        // The first name chooses the positions on the face, the second the eye picture shown
        // there. The two are looked up separately, so a new row needs a category the faces know
        // and an eye type that suits it.
        const std::pair<const char*, const char*> categories[] = {
            {"tiny", "T0"}, {"simpleL", "T2"}, {"simpleS", "T4"}, {"plokami", "T8"}, {"frog", "T9"}};
        std::size_t n = 0;
        for (const std::string& type : characters::faceTypes()) {
            const auto face = *faces.getElement(type);
            // Made inside the loop, so each face gets a fresh sheet and a file of its own.
            ContactSheet sheet(stage_, "Face " + type + ": a row per eye category, one to six eyes", 6, 300, 330);
            const std::string colour = colourFor(n++);
            for (const auto& [category, eyeType] : categories) {
                sheet.newRow();
                // Kept as an optional, as drawHead() takes it: a missing eye type would give bare
                // faces rather than stop the run.
                const auto eye = eyes.getElement(eyeType);
                for (int count = 1; count <= 6; ++count) {
                    // Older C++ standards don't let a lambda capture a structured binding; a plain
                    // local can be captured under any of them.
                    const char* name = category;
                    sheet.add(std::string(name) + " " + std::to_string(count),
                              [&](platform::Group& g) { sheets::drawHead(g, face, colour, eye, name, count); });
                }
            }
            write(sheet, "face_" + type + "_eyes");
        }
    }

    void torsos() {
        const characters::TorsoCatalogue torsos(log_);
        ContactSheet sheet(stage_, "Torsos: sockets (pink), neck point (blue), leg points (green)", 7, 300, 340);
        std::size_t n = 0;
        for (const std::string& type : characters::torsoTypes()) {
            const auto torso = *torsos.getElement(type);
            sheet.add(type, [&](platform::Group& g) { sheets::drawTorso(g, torso, colourFor(n++)); });
        }
        write(sheet, "torsos");
    }

    void limbs() {
        const characters::ArmsCatalogue arms(log_);
        ContactSheet armSheet(stage_, "Arms and wings, straight and bent; dot: socket", 8, 240, 420);
        std::size_t n = 0;
        for (const std::string& type : characters::armTypes()) {
            const auto arm = *arms.getElement(type);
            // Two colour names joined by "+", which drawArm() splits again: the first for the arm,
            // the second for the hand. The counters n and n + 3 lie 12 palette places apart before
            // wrapping. Built before n moves on, so the straight and the bent arm match.
            const std::string colour = characters::palette::getDarkColorType(colourFor(n), true) + "+" +
                                       characters::palette::getDarkColorType(colourFor(n + 3), true);
            ++n;
            for (double bend : {0.0, 35.0})
                armSheet.add(type + (bend > 0 ? " bent" : ""),
                             [&](platform::Group& g) { sheets::drawArm(g, arm, colour, bend); });
        }
        write(armSheet, "arms");

        const characters::LegsCatalogue legs(log_);
        ContactSheet legSheet(stage_, "Legs, straight and bent; green: ground, blue: the body's hip line", 9, 220, 380);
        for (const std::string& type : characters::legTypes()) {
            const auto leg = *legs.getElement(type);
            // The same joined form for leg and foot, here without darkening. n goes on from the
            // arms rather than from zero.
            const std::string colour = colourFor(n) + "+" + colourFor(n + 5);
            ++n;
            for (double bend : {0.0, -25.0})
                legSheet.add(type + (bend != 0 ? " bent" : ""),
                             [&](platform::Group& g) { sheets::drawLeg(g, leg, colour, bend); });
        }
        write(legSheet, "legs");
    }

    // Every frame of every expression of a mouth type, on a light face and on a black one.
    void mouths() {
        for (const std::string& type : characters::mouthTypes()) {
            // Two files per mouth type, one for each skin, since a mouth that reads well on a
            // light face may get lost on a black one.
            for (const bool dark : {false, true}) {
                ContactSheet sheet(stage_, "Mouth " + type + (dark ? " on a black face" : " on a light face"), 23, 170,
                                   190);
                for (std::string_view expr : characters::mouthExprs) {
                    sheet.newRow();
                    const auto data =
                        characters::loadMouthSheet(stage_.textures(), characters::mouthSheetModule(type, expr));
                    // A missing description costs only its own row: the other expressions are
                    // still drawn and the sheet is still written, but the counted failure makes
                    // the program end with 1. The test must stay ahead of the image load, which
                    // reads data.
                    if (!data) {
                        std::fprintf(stderr, "no sheet description for %s %s\n", type.c_str(),
                                     std::string(expr).c_str());
                        ++failures_;
                        continue;
                    }
                    const auto image = platform::ImageSheet::load(
                        stage_.textures(), characters::mouthSheetImage(type, expr), data->getSheet());
                    // Frames are numbered from 1, so the last one is frameCount() itself.
                    for (int k = 1; k <= image->frameCount(); ++k) {
                        // Labels keep at most five characters of the expression's name; substr()
                        // accepts shorter names as they are. Expressions that begin alike can
                        // share a label, so tell them apart by row.
                        sheet.add(std::string(expr.substr(0, 5)) + " " + std::to_string(k), [&](platform::Group& g) {
                            // The skin disc is created before the mouth so that it lies
                            // underneath; swapped, it would cover the frame.
                            auto* skin = g.stage().create<platform::Circle>(&g, 250);
                            skin->setFill(dark ? platform::Color{0.07, 0.07, 0.08} : platform::Color{1, 0.86, 0.62});
                            g.stage().create<platform::Image>(&g, image, k);
                        });
                    }
                }
                write(sheet, "mouth_" + type + (dark ? "_black" : "_light"));
            }
        }
    }

  private:
    // Borrowed, not owned: the engine behind the stage must outlive this object. main() ensures it
    // by declaring the engine first.
    platform::Stage& stage_;
    fs::path out_;
    // Must stay declared before log_, which is constructed with this stream; members are
    // initialised in declaration order, whatever the initialiser list says.
    std::ostringstream quiet_;
    common::Log log_;
    // Counts unwritten files and missing mouth descriptions alike.
    int failures_ = 0;
};

}  // namespace

// Returns 2 for a wrong number of arguments, 1 if at least one sheet or mouth description failed,
// and 0 otherwise, so a script can tell misuse from a partial result.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    platform::Services services;
    services.assets = argv[1];
    services.temporary = fs::temp_directory_path();
    // The services are moved into the engine, so set every field before this line and don't read
    // them after it.
    platform::Engine engine(std::move(services));
    Sheets sheets(engine.stage(), argv[2]);
    sheets.heads();
    sheets.eyeTypes();
    sheets.faceEyes();
    sheets.torsos();
    sheets.limbs();
    sheets.mouths();
    return sheets.failures() == 0 ? 0 : 1;
}

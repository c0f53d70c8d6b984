#include "platform/core/lifetime.hpp"

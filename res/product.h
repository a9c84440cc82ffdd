// Who makes the tool and what it is called, for the version records of the
// program and its resource module. The version itself comes from CMake
// (version.h).
#pragma once

#define VSFLIP_PRODUCT_NAME "Telvio Video Standard"
#define VSFLIP_COMPANY "The vsflip developers"
#define VSFLIP_COPYRIGHT "Copyright (C) 2026 The vsflip developers"

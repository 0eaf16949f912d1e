#pragma once

// The fixed assets' menu items and windows.
void RegistrarAssets();

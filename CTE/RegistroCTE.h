#pragma once

// The transport documents' (CT-e) menu items and windows.
void RegistrarCTE();

#pragma once

// The purchasing's menu items and windows.
void RegistrarCM();

#pragma once

// The settlement's menu items.
void RegistrarQuitacao();

#pragma once

// The works module's menu items: the works and budget editor in each of its operations.
void RegistrarWorks();

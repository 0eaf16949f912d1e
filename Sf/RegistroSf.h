#pragma once

// Financial documents: registers the module's menu actions (none yet: the editor comes next).
void RegistrarSf();

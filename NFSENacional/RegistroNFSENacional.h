#pragma once

// The national NFS-e's menu items and windows.
void RegistrarNFSENacional();

#pragma once
#include <QString>

// Secrets kept in text columns (passwords of senders and the like): AES-256-GCM under the
// installation's key file, stored as "TSG1:" + base64(12-byte nonce + ciphertext + 16-byte tag).
// An empty secret stays empty: a blank column means "none".

// Encrypts `texto`, creating the key file when it is missing.
QString CifrarSegredo(const QString &texto);
// Decrypts a text CifrarSegredo made. Raises EErro when the key file is missing, unreadable or
// open to others, when the text is not an encrypted secret (never taken as clear text) or when
// it does not verify (damaged, or made with another key). Never creates the key.
QString DecifrarSegredo(const QString &guardado);
bool EhSegredoCifrado(const QString &texto);

// The key file's place: [Segredos] ArquivoDaChave of "tessela.instalacao.ini" in the program's
// folder (a relative path is taken under the user's configuration folder), by default
// "tessela.chave" in the user's configuration folder, outside the database and the server folder.
QString ArquivoDaChaveDeSegredos();
// Makes the key file (32 random bytes, readable only by its owner) when it is missing.
void CriarChaveDeSegredos();
// For tests only: puts the key file at `caminho` (empty goes back to the installation setting).
void DefinirArquivoDaChaveDeSegredos(const QString &caminho);

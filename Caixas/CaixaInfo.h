#pragma once
// The configuration file the remote cash-desk module reads: "Caixa.info" in the folder the
// operator names, four lines enciphered as that module deciphers them.
#include <QString>

namespace caixas {

// The remote desk's own access: never an administrator's login, and its password only as the
// installation's enciphered secret.
struct TAcessoDoCaixaRemoto {
    QString Servidor, Banco, Login, Senha;
};

// "Servidor=", "Banco=", "Admin=" and "Senha=" (the password as CifrarSegredo's text), each
// ending in CR LF.
QString TextoDoCaixaInfo(const TAcessoDoCaixaRemoto &acesso);
// The folder with one final backslash or slash, then "Caixa.info".
QString CaminhoDoCaixaInfo(const QString &pasta);
// Writes the file whole, readable by its owner only, replacing an earlier one; an administrator
// login is refused, and a failure leaves no partial file. Returns the path written.
QString GerarArquivoConfiguracao(const QString &pasta, const TAcessoDoCaixaRemoto &acesso, bool loginAdministrador);

}

#pragma once
// FBuscaCNPJ and FConsulta_CEP: functions of the database that return rows. Their data lies
// outside this system (the federal revenue's register, the postal service's table), so each
// answers from the source an installation or a test hands in here, and with no row while
// there is none or the source knows nothing of the number.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// One row of FBuscaCNPJ; texts longer than their columns are cut to them.
struct DadosDoCNPJ {
    QString NOMECAD;      // 100
    QString IDENT;        // 30
    QString ENDERECO;     // 45
    QString NUMERO;       // 6
    QString COMPLEMENTO;  // 22
    QString BAIRRO;       // 30
    QString CIDADE;       // 30
    QString ESTADO;       // 2
    QString CEP;          // 8
    QDate ABERTURA;
    QString CGCCPF;       // 14
    QString EMAIL;        // 100
    QString TELEFONE;     // 20
    QString FAX;          // 20
};

// One row of FConsulta_CEP.
struct DadosDoCEP {
    QString cep;         // 10
    QString logradouro;  // 100
    QString bairro;      // 100
    QString cidade;      // 100
    QString uf;          // 2
    QString unidade;     // 100
    QString codigoIbge;  // 10
};

// A source gets the number as the statement passed it, trimmed, and the logical connection
// whose statement calls the function (the operator's own); nullopt is "not found".
using FonteDeCNPJ = std::function<std::optional<DadosDoCNPJ>(const QString &cnpj, const db::Connection *conexao)>;
using FonteDeCEP = std::function<std::optional<DadosDoCEP>(const QString &cep, const db::Connection *conexao)>;

// Replaces the source (an empty one takes it away); they hold for every session of the process.
void DefinirFonteDeCNPJ(FonteDeCNPJ fonte);
void DefinirFonteDeCEP(FonteDeCEP fonte);

// Registers both functions with the provider; before the first session opens.
void RegistrarConsultasExternas();

}

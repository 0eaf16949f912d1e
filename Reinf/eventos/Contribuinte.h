#pragma once
// The taxpayer's data every EFD-Reinf text opens with, read for a head-office branch, and the
// texts of the taxpayer event R-1000 (inclusion, alteration, exclusion) and of the closing
// R-2099 and reopening R-2098 of the services events.
#include "Reinf/tx2/LayoutTx2.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace reinf {

// The software house that makes the program, as the installation names it: [SoftwareHouse]
// CNPJ, RazaoSocial, Contato, Telefone and Email of "tessela.instalacao.ini".
struct SoftwareHouse {
    QString CNPJ, RazaoSocial, Contato, Telefone, Email;
};
SoftwareHouse SoftwareHouseDaInstalacao();
// For tests: the software house used instead of the installation's (none goes back to it).
void DefinirSoftwareHouse(const std::optional<SoftwareHouse> &softwareHouse);

struct ParametrosDoContribuinte {
    QString Filial;
    QString Versao;        // the program's version, sent as verProc
    QDate ValidadeAtual;   // "Válido desde"
    QDate NovaValidade;    // "Novo início de validade"; null when not given
    QDate PerApur;
};

// The values of the branch's row by the columns the texts name (cpfcnpjempregador, tpAmb,
// procEmi, verProc, tpInsc, nrInsc, iniValid, novaIniValid, perApur, classTrib, contato,
// nmCtt, ..., responsavel, nmResp, ..., the software house's); none when the branch has no row.
std::optional<LinhaDeValores> DadosDoContribuinte(db::Connection &conexao, const ParametrosDoContribuinte &parametros);

enum class FormaR1000 { Inclusao, Alteracao, Exclusao };

struct TextoDoEvento {
    QString Evento;       // the prepared event's name: "R1000", "exclusaoR1000", "R2099", ...
    QString Cnpj;         // the taxpayer's CNPJ it goes under
    QStringList Linhas;   // empty when refused
    QString Recusa;       // why nothing was prepared
};

// The R-1000: its start of validity is "2019-01" in the inclusion, the current validity's
// month in the alteration, and that month or "2019-05" (no taxpayer row yet) in the exclusion.
TextoDoEvento MontarR1000(db::Connection &conexao, FormaR1000 forma, const ParametrosDoContribuinte &parametros, bool contribuinteGravado);
// The first day of the month the R-1000's text sent as its start of validity.
QDate InicioDaValidadeEnviada(const QStringList &linhas);

// The statuses of R-2010 and R-2020 on the apuração: "4" is an accepted event; "2" and "3"
// (awaiting or refused) keep the period from being closed as if it had no such services.
struct MovimentoDoFechamento {
    QString StatusR2010, StatusR2020;
    bool ServicosTomados() const { return StatusR2010 == u"4"; }
    bool ServicosPrestados() const { return StatusR2020 == u"4"; }
};
// Why the period cannot be closed now; empty when it can.
QString RecusaDoFechamento(MovimentoDoFechamento movimento);
TextoDoEvento MontarR2099(db::Connection &conexao, const ParametrosDoContribuinte &parametros, MovimentoDoFechamento movimento);
TextoDoEvento MontarR2098(db::Connection &conexao, const ParametrosDoContribuinte &parametros);

// The closing ("R4099Fecha") or the reopening ("R4099Reabre") of the series 4000. The closing
// needs the person responsible, and is refused while R-4020 is at "2" or "3".
TextoDoEvento MontarR4099(db::Connection &conexao, const ParametrosDoContribuinte &parametros, bool fechamento, const QString &statusR4020);
// The question the closing of the series 4000 asks when R-4020 was not accepted; empty when it was.
QString PerguntaDoFechamentoR4000(const QString &statusR4020);

// The question the closing asks before it closes without one or both services events; empty
// when both were accepted.
QString PerguntaDoFechamento(MovimentoDoFechamento movimento);

}

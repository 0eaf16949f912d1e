/*
 * Reads the taxpayer's data for a head-office branch and builds from it the texts of R-1000,
 * R-2099, R-2098 and R-4099. Each builder takes the map made by DadosDoContribuinte, adds the
 * fields its event needs and passes it with a layout to LinhasTx2. A refusal is returned in Recusa
 * with no lines, so callers test it before using the text. The questions for the user are separate
 * functions that the builders do not call. The software house comes from the installation's ini
 * file, unless a shared override was set.
 */
#include "Reinf/eventos/Contribuinte.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>

namespace reinf {

namespace {

// Holds the one override that DefinirSoftwareHouse writes and SoftwareHouseDaInstalacao reads.
// Being local to the function, it is built on first use and does not depend on the order in which
// static objects start.
std::optional<SoftwareHouse> &SoftwareHouseDefinida()
{
    static std::optional<SoftwareHouse> s;
    return s;
}

// The outer joins keep the branch's row when no contact or responsible person is registered: their
// columns come back null, and each builder decides whether that matters. PEMPRESA has no join
// condition; it is there to supply the company's CGC. The aliases are the names the texts use, and
// the loop in DadosDoContribuinte copies them by those names.
const char *const kContribuinte = R"sql(select M.RaizCNPJ, M.ESTAB, P.CGC, M.reinf_ambiente, M.reinf_classTrib, M.reinf_indEscrituracao,
  M.IND_DESONERACAO, C.NUMCAD as contato, C.NOMECAD as nmCtt, C.CGCCPF as cpfCtt, C.TELEFONE as foneFixo, C.CELULAR as foneCel,
  C.EMAIL as emailCtt, R.NUMCAD as responsavel, R.NOMECAD as nmResp, R.CGCCPF as cpfResp, R.TELEFONE as foneResp, R.EMAIL as emailResp
from FILIAL M cross join PEMPRESA P
  left outer join CADASTRO C on C.NUMCAD = M.reinf_Contato
  left outer join CADASTRO R on R.NUMCAD = M.reinf_Responsavel
where M.FILIAL = :Filial)sql";

// A null date gives an empty field, which is how an omitted new validity or period reaches the
// map.
QString Periodo(const QDate &d) { return d.isValid() ? PeriodoTx2(d.year(), d.month()) : QString(); }

// Null and blank both end as an empty string, so callers need only one isEmpty test.
QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field &f = d.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString().trimmed();
}

QString MensagemSemContato() { return QString::fromUtf8("Contato responsável pelo EFD-Reinf deve ser informado na tabela Filial"); }

}

// The ini file is read again at each call, so a change in it takes effect without a restart. The
// values follow the order of the fields in SoftwareHouse; moving a field there means moving it
// here.
SoftwareHouse SoftwareHouseDaInstalacao()
{
    if (SoftwareHouseDefinida())
        return *SoftwareHouseDefinida();
    const settings::IniFile ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini")));
    const QString s = QStringLiteral("SoftwareHouse");
    return {ini.value(s, QStringLiteral("CNPJ")).trimmed(), ini.value(s, QStringLiteral("RazaoSocial")).trimmed(),
            ini.value(s, QStringLiteral("Contato")).trimmed(), ini.value(s, QStringLiteral("Telefone")).trimmed(),
            ini.value(s, QStringLiteral("Email")).trimmed()};
}

void DefinirSoftwareHouse(const std::optional<SoftwareHouse> &softwareHouse) { SoftwareHouseDefinida() = softwareHouse; }

std::optional<LinhaDeValores> DadosDoContribuinte(db::Connection &conexao, const ParametrosDoContribuinte &p)
{
    db::Dataset d(QStringLiteral("qryDadosContribuinte"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(QString::fromUtf8(kContribuinte));
    d.paramByName(QStringLiteral("Filial")).setValue(p.Filial);
    d.open();
    // No row is kept apart from a row with blank fields, so that callers can tell an unknown
    // branch from an incomplete one.
    if (d.isEmpty())
        return std::nullopt;
    LinhaDeValores v;
    const QString cgc = Texto(d, "CGC");
    // Only a null root is replaced: with CGC 12345678000100 the root becomes 12345678, and an
    // ESTAB of 000100 then completes cpfcnpjempregador. The R-4020 query in Pagamentos.cpp falls
    // back in the same way, so both must change together.
    const QString raiz = d.fieldByName(QStringLiteral("RaizCNPJ")).isNull() ? cgc.left(8) : Texto(d, "RaizCNPJ");
    v[QStringLiteral("cpfcnpjempregador")] = raiz + Texto(d, "ESTAB");
    const QString ambiente = Texto(d, "reinf_ambiente");
    v[QStringLiteral("tpAmb")] = ambiente.isEmpty() ? QStringLiteral("2") : ambiente;
    v[QStringLiteral("ambiente")] = v.value(QStringLiteral("tpAmb"));
    v[QStringLiteral("procEmi")] = QStringLiteral("1");
    v[QStringLiteral("verProc")] = p.Versao;
    v[QStringLiteral("tpInsc")] = QStringLiteral("1");
    v[QStringLiteral("nrInsc")] = raiz;
    v[QStringLiteral("iniValid")] = Periodo(p.ValidadeAtual);
    v[QStringLiteral("novaIniValid")] = Periodo(p.NovaValidade);
    v[QStringLiteral("perApur")] = Periodo(p.PerApur);
    v[QStringLiteral("fimValid")] = QString();
    v[QStringLiteral("classTrib")] = Texto(d, "reinf_classTrib");
    v[QStringLiteral("indEscrituracao")] = Texto(d, "reinf_indEscrituracao");
    v[QStringLiteral("indDesoneracao")] = Texto(d, "IND_DESONERACAO");
    v[QStringLiteral("indAcordoIsenMulta")] = QStringLiteral("0");
    v[QStringLiteral("indSitPJ")] = QStringLiteral("0");
    // A column added to the query reaches the texts only if its alias is also listed here.
    for (const char *c : {"contato", "nmCtt", "cpfCtt", "foneFixo", "foneCel", "emailCtt", "responsavel", "nmResp", "cpfResp", "foneResp",
                          "emailResp"})
        v[QString::fromLatin1(c)] = Texto(d, c);
    const SoftwareHouse sh = SoftwareHouseDaInstalacao();
    v[QStringLiteral("nmRazao")] = sh.RazaoSocial;
    v[QStringLiteral("cnpjSoftHouse")] = sh.CNPJ;
    v[QStringLiteral("nmCont")] = sh.Contato;
    v[QStringLiteral("telefone")] = sh.Telefone;
    v[QStringLiteral("emailSH")] = sh.Email;
    return v;
}

TextoDoEvento MontarR1000(db::Connection &conexao, FormaR1000 forma, const ParametrosDoContribuinte &parametros, bool contribuinteGravado)
{
    TextoDoEvento t;
    t.Evento = forma == FormaR1000::Exclusao ? QStringLiteral("exclusaoR1000") : QStringLiteral("R1000");
    if (parametros.Filial.trimmed().isEmpty()) {
        t.Recusa = QStringLiteral("Matriz deve ser informada");
        return t;
    }
    const auto dados = DadosDoContribuinte(conexao, parametros);
    // A branch without a row and one without a contact get the same message. The order of the
    // tests matters, since `dados` cannot be read when it is empty.
    if (!dados || dados->value(QStringLiteral("contato")).isEmpty()) {
        t.Recusa = MensagemSemContato();
        return t;
    }
    ValoresTx2 v;
    v.Campos = *dados;
    // Inclusion is the starting layout, which is why its case below sets only the date.
    EventoTx2 layout = EventoTx2::R1000Inclusao;
    switch (forma) {
    case FormaR1000::Inclusao:
        v.Campos[QStringLiteral("iniValidEnviado")] = QStringLiteral("2019-01");
        break;
    case FormaR1000::Alteracao:
        layout = EventoTx2::R1000Alteracao;
        v.Campos[QStringLiteral("iniValidEnviado")] = dados->value(QStringLiteral("iniValid"));
        break;
    case FormaR1000::Exclusao:
        layout = EventoTx2::R1000Exclusao;
        v.Campos[QStringLiteral("ambiente")] = QStringLiteral("2");
        // The current validity is used only when the taxpayer was already recorded; otherwise
        // ValidadeAtual says nothing about what was sent and the fixed month is taken.
        v.Campos[QStringLiteral("iniValidEnviado")] = contribuinteGravado ? dados->value(QStringLiteral("iniValid")) : QStringLiteral("2019-05");
        break;
    }
    t.Cnpj = dados->value(QStringLiteral("cpfcnpjempregador"));
    t.Linhas = LinhasTx2(Layout(layout), v);
    return t;
}

// The prefix, with its leading space, is 13 characters long, hence mid(13). " iniValid_13=2019-01"
// becomes "2019-01-01" and gives 1 January 2019. Without such a line, or with a value that is not
// a year and month, the date returned is null.
QDate InicioDaValidadeEnviada(const QStringList &linhas)
{
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1String(" iniValid_13=")))
            return QDate::fromString(l.mid(13) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    return {};
}

TextoDoEvento MontarR2099(db::Connection &conexao, const ParametrosDoContribuinte &parametros, MovimentoDoFechamento movimento)
{
    TextoDoEvento t;
    t.Evento = QStringLiteral("R2099");
    // Tested before the database is read: a pending event refuses the closing whatever the
    // branch's data.
    t.Recusa = RecusaDoFechamento(movimento);
    if (!t.Recusa.isEmpty())
        return t;
    const auto dados = DadosDoContribuinte(conexao, parametros);
    if (!dados || dados->value(QStringLiteral("responsavel")).isEmpty()) {
        t.Recusa = QString::fromUtf8("Responsável pelas informações do EFD-Reinf deve ser informado na tabela Filial");
        return t;
    }
    ValoresTx2 v;
    v.Campos = *dados;
    // Only status "4" yields "S". With R-2010 at "4" and R-2020 blank the closing declares
    // evtServTm "S" and evtServPr "N"; the caller should have put PerguntaDoFechamento to the user
    // before this.
    v.Campos[QStringLiteral("evtServTm")] = movimento.ServicosTomados() ? QStringLiteral("S") : QStringLiteral("N");
    v.Campos[QStringLiteral("evtServPr")] = movimento.ServicosPrestados() ? QStringLiteral("S") : QStringLiteral("N");
    t.Cnpj = dados->value(QStringLiteral("cpfcnpjempregador"));
    t.Linhas = LinhasTx2(Layout(EventoTx2::R2099), v);
    return t;
}

// The reopening sets no refusal. Without a branch row the map stays empty, and so does Cnpj.
TextoDoEvento MontarR2098(db::Connection &conexao, const ParametrosDoContribuinte &parametros)
{
    TextoDoEvento t;
    t.Evento = QStringLiteral("R2098");
    const auto dados = DadosDoContribuinte(conexao, parametros);
    ValoresTx2 v;
    if (dados)
        v.Campos = *dados;
    t.Cnpj = v.Campos.value(QStringLiteral("cpfcnpjempregador"));
    t.Linhas = LinhasTx2(Layout(EventoTx2::R2098), v);
    return t;
}

TextoDoEvento MontarR4099(db::Connection &conexao, const ParametrosDoContribuinte &parametros, bool fechamento, const QString &statusR4020)
{
    TextoDoEvento t;
    t.Evento = fechamento ? QStringLiteral("R4099Fecha") : QStringLiteral("R4099Reabre");
    // Applies to the closing alone; a reopening goes ahead whatever the status of R-4020.
    if (fechamento && (statusR4020 == u"2" || statusR4020 == u"3")) {
        t.Recusa = QString::fromUtf8("O registro R-4020 foi enviado e não foi aceito: consulte-o ou envie-o novamente antes de fechar o período");
        return t;
    }
    const auto dados = DadosDoContribuinte(conexao, parametros);
    if (fechamento && (!dados || dados->value(QStringLiteral("responsavel")).isEmpty())) {
        t.Recusa = QString::fromUtf8("Responsável pelas informações do EFD-Reinf deve ser informado na tabela Filial");
        return t;
    }
    ValoresTx2 v;
    if (dados)
        v.Campos = *dados;
    t.Cnpj = v.Campos.value(QStringLiteral("cpfcnpjempregador"));
    t.Linhas = LinhasTx2(Layout(fechamento ? EventoTx2::R4099Fecha : EventoTx2::R4099Reabre), v);
    return t;
}

// Asks for any status other than "4", including "2" and "3", for which MontarR4099 refuses the
// closing even if the user says yes.
QString PerguntaDoFechamentoR4000(const QString &statusR4020)
{
    if (statusR4020 == u"4")
        return {};
    return QString::fromUtf8("O registro R-4020, referente aos pagamentos e créditos a beneficiário pessoa jurídica não foi gerado. Caso prossiga "
                             "com o fechamento, estará considerando que este foi um período sem movimentação.\nDeseja prosseguir com o fechamento?");
}

// R-2010 is tested first, so when both are pending the text names only that one.
QString RecusaDoFechamento(MovimentoDoFechamento m)
{
    const auto pendente = [](const QString &s) { return s == u"2" || s == u"3"; };
    for (const auto &[status, evento] : {std::pair{m.StatusR2010, "R-2010"}, std::pair{m.StatusR2020, "R-2020"}})
        if (pendente(status))
            return QString::fromUtf8("O registro %1 foi enviado e não foi aceito: consulte-o ou envie-o novamente antes de fechar o período")
                .arg(QLatin1String(evento));
    return {};
}

QString PerguntaDoFechamento(MovimentoDoFechamento m)
{
    const QString fim = QStringLiteral("\nDeseja fechar este período de apuração mesmo assim?");
    // The case with both missing has to come first: the tests below look at one event each and
    // would mention only R-2010.
    if (!m.ServicosTomados() && !m.ServicosPrestados())
        return QString::fromUtf8("Os registros R-2010, referente aos serviços tomados e R-2020, referente aos serviços prestados não foram "
                                 "gerados. Caso prossiga com o fechamento, estará considerando que este foi um período sem movimentação.\n"
                                 "Deseja prosseguir com o fechamento?");
    if (!m.ServicosTomados())
        return QString::fromUtf8("O registro R-2010 referente aos serviços tomados não foi gerado.") + fim;
    if (!m.ServicosPrestados())
        return QString::fromUtf8("O registro R-2020 referente aos serviços prestados não foi gerado.") + fim;
    return {};
}

}

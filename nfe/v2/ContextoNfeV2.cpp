/*
 * Settles, for one branch, which authorisation service, call version and proxy its invoice
 * commands use. A single table of states feeds both the lookup in memory and the CASE expressions
 * of the branch query, so both give a state the same service. The proxy functions read the row
 * that query describes, and a contingency mark on a document takes the place of the branch's own
 * service.
 */
#include "nfe/v2/ContextoNfeV2.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "nfe/xml/LeituraNfe_p.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace nfe::v2 {

namespace {

// CE and MS stood twice in the former lists; each takes its first service.
const ServicoDoEstadoV2 kServicos[] = {
    {"CE,ES,MA,PA,PI,RN", "SVAN"},
    {"AC,AL,AP,DF,MS,PB,RJ,RO,RR,SC,SE,TO", "SVRS"},
    {"AM,BA,GO,MT,MG,PE,PR,RS,SP", ""},
};

const std::pair<const char *, const char *> kVersoes[] = {
    {"ConsultaStatus2G", "2.00"}, {"EnviaNFe2G", "2.00"}, {"BuscaNFe2G", "2.00"}, {"InutilizaNroNF2G", "2.00"},
    {"ConsultaNF2G", "2.01"},     {"CancelaNF2G", "1.00"}, {"EnviaCCe2G", "1.00"},
};

QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->asString() : QString();
}

// A column absent from the dataset, a null and a text of blanks all count as null, so one test
// covers each way a setting can be unfilled.
bool Nulo(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return !f || f->isNull() || f->asString().trimmed().isEmpty();
}

} // namespace

const char *const kProxyIncompletoV2 = "Os campos Servidor e Porta do Proxy devem estar preenchidos na tabela Filial";

std::span<const ServicoDoEstadoV2> ServicosDosEstadosV2()
{
    return kServicos;
}

QString SiglaDoServicoV2(const QString &uf)
{
    const QString e = uf.trimmed().toUpper();
    if (e.isEmpty())
        return {};
    // Whole entries are compared after the split, so a fragment such as "A" matches nothing. " ce
    // " gives "SVAN", "sp" gives "SP" because its row has no acronym, and "XX" falls through to
    // the empty text.
    for (const ServicoDoEstadoV2 &s : kServicos)
        if (QString::fromLatin1(s.Estados).split(u',').contains(e))
            return *s.Sigla ? QString::fromLatin1(s.Sigla) : e;
    return {};
}

QString SqlDaFilialV2()
{
    QString uf = QStringLiteral("case upper(f.ESTADO)");
    QString sigla = QStringLiteral("case");
    for (const ServicoDoEstadoV2 &s : kServicos) {
        QStringList estados;
        for (const QString &e : QString::fromLatin1(s.Estados).split(u',')) {
            estados << u'\'' + e + u'\'';
            uf += QStringLiteral(" when '%1' then %2").arg(e, leitura::CodigoIBGEDoEstado(e));
        }
        // The first row adds "when upper(f.ESTADO) in ('CE','ES',...) then 'SVAN'"; the row
        // without an acronym yields the state's letters instead. A state in no row leaves siglaWS
        // null, as the CASE has no ELSE.
        sigla += QStringLiteral(" when upper(f.ESTADO) in (%1) then %2")
                     .arg(estados.join(u','), *s.Sigla ? u'\'' + QString::fromLatin1(s.Sigla) + u'\'' : QStringLiteral("upper(f.ESTADO)"));
    }
    uf += QStringLiteral(" end");
    sigla += QStringLiteral(" end");
    // a branch without places still loads: its commands fail where they need one
    return QStringLiteral("select f.*, coalesce(f.RaizCNPJ, (select max(substring(p.CGC, 1, 8)) from PEMPRESA p)) + coalesce(f.ESTAB, '') as CNPJ, ")
           + uf + QStringLiteral(" as cUF, ") + sigla
           + QStringLiteral(" as siglaWS, lo.LOCAL as Local "
                            "from FILIAL f left join (select FILIAL, min(LOCAL) as LOCAL from LOCAL group by FILIAL) lo on lo.FILIAL = f.FILIAL "
                            "where f.FILIAL = :Filial");
}

QString VersaoDoMetodoV2(const QString &metodo)
{
    // Names are compared exactly, case included, so a new call needs its entry in kVersoes before
    // it can be made.
    for (const auto &[m, v] : kVersoes)
        if (metodo == QLatin1String(m))
            return QString::fromLatin1(v);
    throw EErro(QStringLiteral("O método %1 não é chamado pela geração da NF-e 2.00").arg(metodo));
}

QString ServicoDoDocumentoV2(const QString &contingencia, const QString &siglaDaFilial)
{
    const QString c = contingencia.trimmed();
    if (c == u"3")
        return QStringLiteral("SCAN");
    if (c == u"6")
        return QStringLiteral("SVC-AN");
    if (c == u"7")
        return QStringLiteral("SVC-RS");
    return siglaDaFilial;
}

bool ProxyDaFilialCompleto(const db::Dataset &filial)
{
    return !Nulo(filial, "ServidorProxy") && !Nulo(filial, "PortaProxy");
}

ProxyDoServico ProxyDaFilialV2(db::Connection &empresa, const db::Dataset &filial, bool usarProxy)
{
    ProxyDoServico p;
    if (!usarProxy || !filial.isActive() || filial.isEmpty())
        return p;
    p.Endereco = Texto(filial, "ServidorProxy").trimmed() + u':' + Texto(filial, "PortaProxy").trimmed();
    p.Usuario = Texto(filial, "UsuárioProxy").trimmed();
    // The column only tells that a password exists; its value comes from LerSegredoDaFilial, which
    // is not called when the column is blank.
    if (!Nulo(filial, "SenhaProxy"))
        p.Senha = LerSegredoDaFilial(empresa, Texto(filial, "FILIAL").trimmed(), QStringLiteral("SenhaProxy"));
    return p;
}

} // namespace nfe::v2

/*
 * Holds the queries and the fixed-width layouts of the BH ISS Digital records and turns them into
 * lines of text. The constructor gives each dataset its SQL, registers it in the report under an
 * "frp" name and lays out the built-in model, one master band with a single memo for each record
 * type. AbrirConjuntos then opens the datasets for a branch and period, and PrepararLinhas
 * prepares the report and collects the memos' texts in Linhas. The field tables reach the queries
 * by column title, so a title changed in a select must be changed in its table too.
 */
#include "fiscal/bhiss/BHISSDigitalFormato.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"

#include <QDateTime>

namespace fiscal {

namespace {

// The party's registration and address, blank while `vazio` holds (a cancelled note).
QString EnderecoBHISS(const char *p, const char *prefixo, const QString &vazio = QStringLiteral("1 = 0"))
{
    // With the default condition, 1 = 0, the test never holds and the column comes through as it
    // is; with the cancelled note's condition the same column turns blank.
    const auto c = [&](const QString &e) { return QStringLiteral("case when %1 then '' else %2 end").arg(vazio, e); };
    const QString a = QString::fromLatin1(p), x = QString::fromLatin1(prefixo);
    // The prefix goes before each column title, so one select can carry two parties: "Nome" for
    // the client and "PrepostoNome" for the preposto. The street is what follows the first blank
    // of ENDERECO: in "RUA DAS FLORES" charindex gives 4 and the text is taken from position 5,
    // "DAS FLORES". Without a blank charindex gives 0, and the text is taken from position 1,
    // whole.
    return QString::fromUtf8(
               " %2 as [%1InscriçãoMunicipal], %3 as [%1CNPJ], %4 as [%1CPF], %5 as [%1Nome], %6 as [%1TipoRua], %7 as [%1Logradouro],"
               " %8 as [%1Número], %9 as [%1Complemento], %10 as [%1Bairro], %11 as [%1Cidade], %12 as [%1Estado], %13 as [%1CEP]")
        .arg(x, c(a + QString::fromUtf8(".[InscriçãoMunicipal]")),
             c(QStringLiteral("case when len(%1.CGCCPF) > 11 then %1.CGCCPF else '' end").arg(a)),
             c(QStringLiteral("case when len(%1.CGCCPF) < 13 then %1.CGCCPF else '' end").arg(a)), c(a + QStringLiteral(".NOMECAD")),
             c(QStringLiteral("dbo.TipoRua(%1.ENDERECO)").arg(a)),
             c(QStringLiteral("substring(%1.ENDERECO, charindex(' ', %1.ENDERECO) + 1, 60)").arg(a)), c(a + QStringLiteral(".NUMERO")),
             c(a + QStringLiteral(".COMPLEMENTO")), c(a + QStringLiteral(".BAIRRO")), c(a + QStringLiteral(".CIDADE")),
             c(a + QStringLiteral(".ESTADO")), c(a + QStringLiteral(".CEP")));
}

// Begins with "and", so it must follow a where clause, and it needs the aliases l for LOCAL and d
// for the document. DATEDIFF counts days and ignores the hour, so both ends of the period are
// included: a note issued on the first day gives 0 and stays, one of the day before gives 1 and is
// left out. A document with a blank ModeloDES30 stays out of the records.
const char *const kPeriodoBHISS =
    " and l.FILIAL = :FILIAL and DATEDIFF(day, d.DATAEMI, :DATAI) <= 0 and DATEDIFF(day, d.DATAEMI, :DATAF) >= 0"
    " and nullif(rtrim(d.ModeloDES30), '') is not null";

// The first item with ISS: its rate on its value; none, or an item of no value, 0.
QString AliquotaDoItemBHISS(const char *itens)
{
    // Relies on the outer query's alias d. The inner select picks the lowest ID_ITEM whose ISS is
    // not zero, and max reduces the outcome to one value, null when no item matches, which
    // coalesce turns into 0. An ISS of 5 on a value of 100 gives 5, a percentage. The test for a
    // zero value comes before the division, which would fail on it.
    return QStringLiteral("coalesce((select max(case when coalesce(i.VALOR, 0) = 0 then 0 else i.ISS / i.VALOR * 100 end) from %1 i"
                          " where i.NUMINT = d.NUMINT and i.ID_ITEM = (select min(j.ID_ITEM) from %1 j where j.NUMINT = d.NUMINT"
                          " and coalesce(j.ISS, 0) <> 0)), 0)")
        .arg(QString::fromLatin1(itens));
}

QString RegistroEBHISS()
{
    // A cancelled note still gives its line, but with nature 'A', zero values and rate and a blank
    // client. The same condition goes into the values and into the client's address, so both
    // change together.
    const QString cancelada = QStringLiteral("d.SITPGTO = 'C'");
    // A nature 'E' takes the document's whole total as the service's value; the others add up only
    // the items whose REF is of type 'S'. The form of receipt is 'A' for a cancelled note or one
    // with an ISS document in DOCPAG pointing to it by DespesaRec, and 'R' otherwise. Natures 'C',
    // 'E' and 'F' carry a zero rate.
    return QString::fromUtf8(
               "select 'E' as Tipo, d.DATAEMI as [Data de emissão], d.NUMDOC as [Número do documento], d.SERDOC as [Modelo da NF],"
               " d.ModeloDES30 as [Série do documento], case when %1 then 'A' else d.NatOpeBHISSDigital end as [Natureza da Operação],"
               " d.NUMDOC as [Numero da NF], case when %1 then 0 else d.VALORLCTO end as [Valor Bruto],"
               " case when %1 then 0 when d.NatOpeBHISSDigital = 'E' then d.TOTITENS"
               "  else coalesce((select sum(i.VALOR * i.QTDE) from DOCRECIT i inner join REF p on p.NUMREF = i.NUMREF"
               "   where i.NUMINT = d.NUMINT and p.Tipo = 'S'), 0) end as [Valor do Serviço],"
               " case when %1 or exists (select 1 from DOCPAG r where r.TIPO = 'ISS' and r.DespesaRec = d.NUMINT) then 'A' else 'R' end"
               "  as [FORMA DE RECEBIMENTO],"
               " case when %1 or d.NatOpeBHISSDigital in ('C', 'E', 'F') then 0 else %2 end as AliquotaISSQN,")
               .arg(cancelada, AliquotaDoItemBHISS("DOCRECIT")) +
           EnderecoBHISS("c", "", cancelada) +
           QString::fromUtf8(", null as CNAE, d.SubSerie as Subserie, d.NUMFIN as [Número final], d.[CidadeLocalDaPrestação],"
                             " d.[EstadoLocalDaPrestação],") +
           EnderecoBHISS("pp", "Preposto") +
           QStringLiteral(" from DOCREC d left join LOCAL l on l.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.CLIENTE"
                          " left join CADASTRO pp on pp.NUMCAD = d.Preposto"
                          " where d.TIPO = 'Nota de serviço'") +
           QString::fromUtf8(kPeriodoBHISS) + QStringLiteral(" order by d.DATAEMI, d.NUMDOC");
}

QString RegistroDBHISS()
{
    // The inner join gives a line for each EntradaMaterialAplicado row of a rendered note, so a
    // note without deductions gives none and one with three gives three. The party here is the
    // supplier of the deducted document e, not the note's client, while the rate still comes from
    // the rendered note's items. A deduction whose DOCPAG document isn't found keeps its line,
    // with type 'M'.
    return QString::fromUtf8(
               "select 'D' as Tipo, d.DATAEMI as [Data de emissão], d.SERDOC as [Modelo da NF], d.ModeloDES30 as [Série do documento],"
               " d.NUMDOC as [Número do documento], d.TOTITENS as [Valor da nota],"
               " case when e.TIPO = 'Nota de serviço' then 'S' else 'M' end as [Tipo de dedução], e.NUMDOC as [Número deduzido],"
               " e.TOTITENS as [Valor deduzido], m.Valor as [Valor da dedução],") +
           EnderecoBHISS("c", "") +
           QStringLiteral(", d.SubSerie as Subserie, ") + AliquotaDoItemBHISS("DOCRECIT") +
           QStringLiteral(" as AliquotaISSQN"
                          " from DOCREC d inner join EntradaMaterialAplicado m on m.NumintDocrec = d.NUMINT"
                          " left join DOCPAG e on e.NUMINT = m.NumintDocpag left join LOCAL l on l.LOCAL = d.LOCAL"
                          " left join CADASTRO c on c.NUMCAD = e.FORNECEDOR"
                          " where d.TIPO = 'Nota de serviço'") +
           QString::fromUtf8(kPeriodoBHISS) + QStringLiteral(" order by d.DATAEMI, d.NUMDOC, m.ID");
}

QString RegistroRBHISS()
{
    // The retention date is the earliest due date among the ISS documents tied to this one by
    // DespesaPag; where there is none, the issue date takes its place.
    const QString retido = QStringLiteral("(select min(r.DATAVENC) from DOCPAG r where r.TIPO = 'ISS' and r.DespesaPag = d.NUMINT)");
    // The gross value of a 'Nota de serviço' is summed from its items, with ValorBrutoSV preferred
    // to VALOR where it is filled; the other types use the document's total. A single left join to
    // FORNEC adds OptanteSimplesNacional, which the built-in record does not print but a model may
    // use.
    return QString::fromUtf8(
               "select 'R' as Tipo, coalesce(%1, d.DATAEMI) as [Data de Retenção], d.DATAEMI as [Data de emissão],"
               " d.NUMDOC as [Número do documento], d.SERDOC as [Modelo da NF], d.ModeloDES30 as [Série do documento],"
               " d.NatOpeBHISSDigital as [Natureza da Operação], d.NUMDOC as [Numero da NF],"
               " case when d.TIPO = 'Nota de serviço' then coalesce((select sum(coalesce(i.ValorBrutoSV, i.VALOR) * i.QTDE) from DOCPAGIT i"
               "   where i.NUMINT = d.NUMINT), 0) else d.TOTITENS end as [Valor Bruto],"
               " case when d.NatOpeBHISSDigital = 'E' then d.TOTITENS"
               "  else coalesce((select sum(i.VALOR * i.QTDE) from DOCPAGIT i inner join REF p on p.NUMREF = i.NUMREF"
               "   where i.NUMINT = d.NUMINT and p.Tipo = 'S'), 0) end as [Valor do Serviço],"
               " case when d.NatOpeBHISSDigital in ('C', 'E', 'F') then 0 else %2 end as AliquotaISSQN,")
               .arg(retido, AliquotaDoItemBHISS("DOCPAGIT")) +
           EnderecoBHISS("c", "") +
           QString::fromUtf8(", d.SubSerie as Subserie, d.[CidadeLocalDaPrestação], d.[EstadoLocalDaPrestação],") + EnderecoBHISS("tt", "Tomador") +
           QStringLiteral(", f.OptanteSimplesNacional"
                          " from DOCPAG d left join LOCAL l on l.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.FORNECEDOR"
                          " left join FORNEC f on f.FORNECEDOR = d.FORNECEDOR left join CADASTRO tt on tt.NUMCAD = d.Tomador") +
           QString::fromUtf8(" where d.TIPO in ('Nota de serviço', 'RPA', 'Entrada e Serviço')") + QString::fromUtf8(kPeriodoBHISS) +
           QStringLiteral(" order by d.DATAEMI, d.NUMDOC");
}

QString RegistroLBHISS()
{
    // Distinct leaves one line for a person hired several times in the period, since no column of
    // the document itself is selected. The inner join with Autônomo and the two tests on the
    // profession leave out suppliers not registered there, those with a blank profession and those
    // marked 'Não liberal'. 'Outras' is completed with the text of OutraHabilitação after a colon.
    return QString::fromUtf8(
               "select distinct c.CGCCPF as CPF, c.NOMECAD as Nome,"
               " case when a.[HabilitaçãoProfissionalLiberal] = 'Outras' then 'Outras:' + coalesce(a.[OutraHabilitação], '')"
               "  else a.[HabilitaçãoProfissionalLiberal] end as [Habilitação]"
               " from DOCPAG d left join LOCAL l on l.LOCAL = d.LOCAL inner join [Autônomo] a on a.numcad = d.FORNECEDOR"
               " left join CADASTRO c on c.NUMCAD = d.FORNECEDOR"
               " where d.TIPO in ('Nota de serviço', 'RPA') and nullif(a.[HabilitaçãoProfissionalLiberal], '') is not null"
               " and a.[HabilitaçãoProfissionalLiberal] <> 'Não liberal'") +
           QString::fromUtf8(kPeriodoBHISS);
}

// The built-in records' fields, as the file lays them out.
#define BH_T(c, n) {"[frp" BH_DADOS ".\"" c "\"]", n, ' '}
// BH_DADOS is replaced where these macros are used, not where they are defined, so each table
// below defines it with its own dataset's name first and undefines it afterwards. The name and the
// column are joined as adjacent string literals.
#define BH_Z(c, n) {"[frp" BH_DADOS ".\"" c "\"]", n, 'Z'}
// Values go without a decimal separator, in hundredths: 1234.5 becomes 123450 and, at a width of
// 15, 000000000123450. Rounding before INT keeps a fraction just below a whole number from losing
// a hundredth.
#define BH_V(c, n) {"[INT(ROUND([frp" BH_DADOS ".\"" c "\"] * 100, 0))]", n, 'Z'}
#define BH_DATA(c) {"[FORMATDATETIME('dd/mm/yyyy', [frp" BH_DADOS ".\"" c "\"])]", 10, ' '}
// Takes 132 characters plus the width of the street type, which record D sets to 15 and the others
// that use it to 10. The prefix x must be the one given to EnderecoBHISS in the record's query.
#define BH_ENDERECO(x, tipo) BH_Z(x "InscriçãoMunicipal", 11), BH_Z(x "CNPJ", 14), BH_Z(x "CPF", 11), BH_T(x "Nome", 40), \
    BH_T(x "TipoRua", tipo), BH_T(x "Logradouro", 50), BH_T(x "Número", 6)

#define BH_DADOS "Header"
// 1 + 11 + 3, a line of 15 characters.
const TCampoBHISS kHeaderBHISS[] = {{"H", 1, ' '}, BH_Z("Inscrição Municipal", 11), BH_Z("Versão", 3)};
#undef BH_DADOS
#define BH_DADOS "RegistroE"
// The fields stand in the order of the line, and their widths add up to 636. A field added,
// removed or resized moves every one after it. A preposto without a street number gets 'S/N' in
// the place of the complement.
const TCampoBHISS kRegistroEBHISS[] = {
    {"E", 1, ' '}, BH_DATA("Data de emissão"),
    {"[frpRegistroE.\"Série do documento\"]", 2, 'E'}, {"[frpRegistroE.\"Modelo da NF\"]", 1, 'E'},
    {"[frpRegistroE.\"Natureza da Operação\"]", 1, 'E'}, BH_Z("Número do documento", 9), BH_V("Valor Bruto", 15),
    BH_V("Valor do Serviço", 15), BH_T("FORMA DE RECEBIMENTO", 1), BH_V("AliquotaISSQN", 5), BH_ENDERECO("", 10),
    BH_T("Complemento", 20), {"BAIRRO    ", 10, ' '}, BH_T("Bairro", 50), BH_T("Cidade", 30), BH_T("Estado", 2), BH_Z("CEP", 8),
    BH_T("CNAE", 9), {"[frpRegistroE.\"Subserie\"]", 2, 'R'}, BH_Z("Número final", 9), BH_T("CidadeLocalDaPrestação", 30),
    BH_T("EstadoLocalDaPrestação", 2), BH_ENDERECO("Preposto", 10),
    {"[IF(TRIM([frpRegistroE.\"PrepostoNúmero\"]) = '', 'S/N', [frpRegistroE.\"PrepostoComplemento\"])]", 20, ' '},
    {"BAIRRO    ", 10, ' '}, BH_T("PrepostoBairro", 50), BH_T("PrepostoCidade", 30), BH_T("PrepostoEstado", 2), BH_Z("PrepostoCEP", 8)};
#undef BH_DADOS
#define BH_DADOS "RegistroD"
// The widths add up to 352. The street type takes 15 characters here, and the literal before the
// district has its blanks in front of the word.
const TCampoBHISS kRegistroDBHISS[] = {
    {"D", 1, ' '}, BH_DATA("Data de emissão"), BH_T("Modelo da NF", 2), BH_T("Série do documento", 1), BH_Z("Número do documento", 9),
    BH_V("Valor da nota", 15), BH_T("Tipo de dedução", 1), BH_Z("Número deduzido", 9), BH_V("Valor deduzido", 15),
    BH_V("Valor da dedução", 15), BH_ENDERECO("", 15), BH_T("Complemento", 20), {"    BAIRRO", 10, ' '}, BH_T("Bairro", 50),
    BH_T("Cidade", 30), BH_T("Estado", 2), BH_Z("CEP", 8), BH_T("Subserie", 2), BH_V("AliquotaISSQN", 5)};
#undef BH_DADOS
#define BH_DADOS "RegistroR"
// The widths add up to 669. The entry with an empty expression is a literal, so it gives 42 blanks
// that keep the fields after it in their positions.
const TCampoBHISS kRegistroRBHISS[] = {
    {"R", 1, ' '}, BH_DATA("Data de Retenção"), BH_DATA("Data de emissão"), BH_T("Série do documento", 2), BH_T("Modelo da NF", 1),
    BH_T("Natureza da Operação", 1), BH_Z("Número do documento", 9), BH_V("Valor Bruto", 15), BH_V("Valor do Serviço", 15),
    BH_V("AliquotaISSQN", 5), {"", 42, ' '}, BH_ENDERECO("", 10), BH_T("Complemento", 20), {"BAIRRO    ", 10, ' '}, BH_T("Bairro", 50),
    BH_T("Cidade", 30), BH_T("Estado", 2), BH_Z("CEP", 8), BH_T("Subserie", 2), BH_T("CidadeLocalDaPrestação", 30),
    BH_T("EstadoLocalDaPrestação", 2),
    // a taker abroad has no registration nor CNPJ here
    {"[IF([frpRegistroR.\"TomadorEstado\"] = 'EX', '', [frpRegistroR.\"TomadorInscriçãoMunicipal\"])]", 11, 'E'},
    {"[IF([frpRegistroR.\"TomadorEstado\"] = 'EX', '', [frpRegistroR.\"TomadorCNPJ\"])]", 14, 'R'},
    {"[frpRegistroR.\"TomadorCPF\"]", 11, 'R'}, BH_T("TomadorNome", 40), BH_T("TomadorTipoRua", 10), BH_T("TomadorLogradouro", 50),
    BH_T("TomadorNúmero", 6),
    {"[IF(TRIM([frpRegistroR.\"TomadorNúmero\"]) = '', 'S/N', [frpRegistroR.\"TomadorComplemento\"])]", 20, 'Z'},
    {"BAIRRO    ", 10, ' '}, BH_T("TomadorBairro", 50), BH_T("TomadorCidade", 30), BH_T("TomadorEstado", 2), BH_Z("TomadorCEP", 8)};
#undef BH_DADOS
#define BH_DADOS "RegistroL"
// 1 + 11 + 40 + 30, a line of 82 characters.
const TCampoBHISS kRegistroLBHISS[] = {{"L", 1, ' '}, BH_Z("CPF", 11), BH_T("Nome", 40), BH_T("Habilitação", 30)};
#undef BH_DADOS

// The order here is the order of the bands on the page, and so of the lines: the header, then the
// E, D, R and L records. The second name, after "frp", must be one under which the constructor
// registers a dataset.
const TRegistroBHISS kRegistrosBHISS[] = {
    {"bndHeader", "Header", kHeaderBHISS},     {"bndRegistroE", "RegistroE", kRegistroEBHISS}, {"bndRegistroD", "RegistroD", kRegistroDBHISS},
    {"bndRegistroR", "RegistroR", kRegistroRBHISS}, {"bndRegistroL", "RegistroL", kRegistroLBHISS},
};

// The field's text in the line: an expression fitted to its width, or a literal as it stands.
QString TextoDoCampoBHISS(const TCampoBHISS &c)
{
    const QString e = QString::fromUtf8(c.Expressao);
    // Only a text that opens with a bracket is taken as an expression; a literal is filled with
    // blanks on the right or cut to its width, so "BAIRRO" followed by blanks keeps its 10
    // characters.
    if (!e.startsWith(u'['))
        return e.leftJustified(c.Largura, u' ', true);
    // The outer brackets come off so that TRIM and the filling can go around the expression, and
    // each case below puts new ones on. This needs the expression to be a single one, from its
    // first bracket to its last.
    const QString valor = QStringLiteral("TRIM(%1)").arg(e.mid(1, e.size() - 2));
    const QString n = QString::number(c.Largura);
    // Each value is padded to the width and then cut to it, because padding alone would let a
    // longer value push the following fields along. The cut works from the side opposite the
    // padding: at a width of 9 with 'Z', 123 becomes 000000123, and a longer number would keep its
    // last 9 digits. Any fill not named here gets blanks on the right.
    switch (c.Preenchimento) {
    case 'Z': return QStringLiteral("[RIGHTCOPY(PADLEFT(%1, %2, '0'), %2)]").arg(valor, n);
    case 'R': return QStringLiteral("[COPY(PADRIGHT(%1, %2, '0'), 1, %2)]").arg(valor, n);
    case 'E': return QStringLiteral("[RIGHTCOPY(PADLEFT(%1, %2), %2)]").arg(valor, n);
    default: return QStringLiteral("[COPY(PADRIGHT(%1, %2), 1, %2)]").arg(valor, n);
    }
}

}

int TRegistroBHISS::Largura() const
{
    int n = 0;
    for (const TCampoBHISS &c : Campos)
        n += c.Largura;
    return n;
}

std::span<const TRegistroBHISS> RegistrosBHISSDigital()
{
    // The span points into a table that lasts as long as the program, so a caller may keep it.
    return kRegistrosBHISS;
}

// Header is a reference to the base class's Campos, not a dataset of its own: whatever changes one
// changes the other. The base is built before it, so the reference is bound to an existing object.
TBHISSDigitalFormato::TBHISSDigitalFormato(QWidget *dono) : TVisualizacaoDeRelatorio(dono), Header(Campos)
{
    setObjectName(QStringLiteral("BHISSDigitalFormato"));
    setWindowTitle(QStringLiteral("Modelo de arquivo do BH ISS Digital"));
    Header.setSql(QString::fromUtf8("select 'H' as [Identificação], f.[InscriçãoMunicipal] as [Inscrição Municipal], 100 as [Versão]"
                                    " from FILIAL f where f.FILIAL = :FILIAL"));
    RegistroE.setSql(RegistroEBHISS());
    RegistroD.setSql(RegistroDBHISS());
    RegistroR.setSql(RegistroRBHISS());
    RegistroL.setSql(RegistroLBHISS());
    Parametros.setSql(QStringLiteral("select UsarServicoeMercadoria from PARFN"));
    for (db::Dataset *d : {&Header, &RegistroE, &RegistroD, &RegistroR, &RegistroL, &Parametros}) {
        // Without the data module the form can still be built, with its datasets left without a
        // connection.
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    Consultas << &RegistroE << &RegistroD << &RegistroR << &RegistroL << &Parametros;
    for (db::Dataset *d : {&RegistroE, &RegistroD, &RegistroR, &RegistroL})
        Relatorio.addDataset(QStringLiteral("frp") + d->name(), *d);
    // Registered apart from the loop with its name written out, because this dataset is the base's
    // Campos and its own name can't be relied on to give "frpHeader".
    Relatorio.addDataset(QStringLiteral("frpHeader"), Header);
    Relatorio.addDataset(QStringLiteral("Parametros"), Parametros);
    MontarModeloPadrao();
}

void TBHISSDigitalFormato::MontarModeloPadrao()
{
    // The pages are cleared first, so a second call replaces the model and does not add its bands
    // again.
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    pagina.setPaper(report::paper::A4, 0, 0, report::Orientation::Landscape);
    double topo = 20;
    for (const TRegistroBHISS &r : kRegistrosBHISS) {
        // The bands start at 20, 40, 60, 80 and 100, each 12 high, so none overlaps the next.
        report::Band &b = pagina.addBand(report::BandType::MasterData, QString::fromUtf8(r.Banda), QRectF(0, topo, 1080, 12));
        b.setDataset(QStringLiteral("frp") + QString::fromUtf8(r.Dados));
        QString texto;
        for (const TCampoBHISS &c : r.Campos)
            texto += TextoDoCampoBHISS(c);
        // The whole record goes into one memo, so one row of the dataset prints one text.
        // PrepararLinhas recognises that text by the "mem" at the start of its name.
        b.addMemo(QStringLiteral("mem") + QString::fromUtf8(r.Dados), QRectF(0, 0, 1080, 12), texto);
        topo += 20;
    }
}

void TBHISSDigitalFormato::AbrirConjuntos(const QString &filial, const QDate &inicio, const QDate &fim)
{
    for (db::Dataset *d : {&Header, &RegistroE, &RegistroD, &RegistroR, &RegistroL, &Parametros}) {
        // Closed before the parameters change and opened again after, so a second call brings the
        // rows of the new branch and period.
        d->close();
        // The parameters are searched by name because the datasets differ in what they have:
        // Header has only the branch and Parametros has none. Going through the whole list also
        // sets a name that appears more than once.
        for (db::Param &p : d->params()) {
            if (p.name().compare(QStringLiteral("FILIAL"), Qt::CaseInsensitive) == 0)
                p.setValue(filial.trimmed());
            else if (p.name().compare(QStringLiteral("DATAI"), Qt::CaseInsensitive) == 0)
                p.setValue(QDateTime(inicio, QTime(0, 0)));
            else if (p.name().compare(QStringLiteral("DATAF"), Qt::CaseInsensitive) == 0)
                p.setValue(QDateTime(fim, QTime(0, 0)));
        }
        d->open();
    }
}

bool TBHISSDigitalFormato::PrepararLinhas()
{
    // Cleared before preparing, so a failure leaves the list empty and not with the lines of an
    // earlier run.
    Linhas.clear();
    if (!Preparar())
        return false;
    // each printed text of a band is one line of the file, in the order printed
    for (const report::PreparedPage &p : Preparado().pages)
        for (const report::PreparedItem &i : p.items)
            if (i.kind == report::PreparedItem::Kind::Text && i.name.startsWith(QStringLiteral("mem")))
                Linhas << i.text();
    return true;
}

}

/*
 * Builds six printed reports on maintenance interventions from one table of descriptions,
 * kMembros, whose rows give the statement, the title, the filter columns and the options offered.
 * TRelIntervencao is the options form: it asks for the period, type and order, then rewrites the
 * statement held by the preview window. TRelIntervencaoVisualizacao owns that statement's dataset
 * and lays out the page in code. For a run the filter must be applied first, because it rebuilds
 * the statement from the table; the order is then appended to that text, and the parameters are
 * set on the finished statement.
 */
#include "fleet/relatorios/RelIntervencoes.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "fleet/os/OrdemDeServico.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QCheckBox>

namespace intervencoes {

namespace totais {

// The corrective items realised in the period; the totals count distinct rows of the inner select.
const char *const kPorTipoDeSubConjunto = R"sql(select [Descrição do Tipo], [Descrição do Grupo de Equipamento], count(*) as Quantidade from (
select distinct eq.Local, eq.grupo as [Código do Grupo], GRUPOEQSM.DESCRICAO as [Descrição do Grupo de Equipamento],
 SUBCONJSM.COMPARTIMENTO as [Código do Tipo], coalesce(COMPARTSM.DESCRICAO, '') as [Descrição do Tipo], os.CODOS, os.EQUIPAMENTO
 from ITOSINTERNASM it inner join OSINTERNASM os on os.NUMOS = it.NUMOS
 inner join Equipamentos eq on eq.Prefixo = os.EQUIPAMENTO
 left outer join GRUPOEQSM on GRUPOEQSM.CODIGO = eq.grupo
 left outer join SUBCONJSM on SUBCONJSM.ID_SUBCONJ = it.SUBCONJUNTO
 left outer join COMPARTSM on COMPARTSM.CODIGO = SUBCONJSM.COMPARTIMENTO
 left outer join LOCAL on LOCAL.LOCAL = eq.Local
 where it.DATAREAL >= :DataIni and it.DATAREAL < :DataFim and it.TIPO = 'C' /*WHERE*/) t
group by [Descrição do Tipo], [Descrição do Grupo de Equipamento]
order by [Descrição do Tipo], [Descrição do Grupo de Equipamento])sql";

// the type is the subassembly's compartment, or else the item's own
const char *const kPorEquipamento = R"sql(select Equipamento, [Descrição do Tipo], count(*) as Quantidade from (
select distinct eq.Local, eq.grupo as [Código do Grupo], coalesce(SUBCONJSM.COMPARTIMENTO, it.COMPARTIMENTO) as [Código do Tipo],
 os.EQUIPAMENTO as Equipamento, coalesce(COMPARTSM.DESCRICAO, '') as [Descrição do Tipo], os.CODOS
 from ITOSINTERNASM it inner join OSINTERNASM os on os.NUMOS = it.NUMOS
 inner join Equipamentos eq on eq.Prefixo = os.EQUIPAMENTO
 left outer join GRUPOEQSM on GRUPOEQSM.CODIGO = eq.grupo
 left outer join SUBCONJSM on SUBCONJSM.ID_SUBCONJ = it.SUBCONJUNTO
 left outer join COMPARTSM on COMPARTSM.CODIGO = coalesce(SUBCONJSM.COMPARTIMENTO, it.COMPARTIMENTO)
 left outer join LOCAL on LOCAL.LOCAL = eq.Local
 where it.DATAREAL >= :DataIni and it.DATAREAL < :DataFim and os.TIPOSV = 'C' /*WHERE*/) t
group by Equipamento, [Descrição do Tipo]
order by Equipamento, [Descrição do Tipo])sql";

// only items on a subassembly count
const char *const kPorOperador = R"sql(select Operador, count(*) as Quantidade from (
select distinct os.NUMOS, eq.Local, coalesce(os.Operador, 'Sem operador') as Operador
 from ITOSINTERNASM it inner join OSINTERNASM os on os.NUMOS = it.NUMOS
 inner join Equipamentos eq on eq.Prefixo = os.EQUIPAMENTO
 inner join SUBCONJSM on SUBCONJSM.ID_SUBCONJ = it.SUBCONJUNTO
 left outer join LOCAL on LOCAL.LOCAL = eq.Local
 where it.DATAREAL >= :DataIni and it.DATAREAL < :DataFim and it.TIPO = 'C' /*WHERE*/) t
group by Operador
order by Operador)sql";

// per service, the distinct pairs of equipment and subassembly type
const char *const kPorServico = R"sql(select [Código do Serviço], [Descrição do Serviço], count(*) as Quantidade from (
select distinct eq.Local, eq.grupo as [Código do Grupo], SUBCONJSM.COMPARTIMENTO as [Código do Tipo], os.EQUIPAMENTO as Equipamento,
 coalesce(COMPARTSM.DESCRICAO, '') as [Descrição do Tipo], it.CODSERVICO as [Código do Serviço], TABSER.DESCRICAO as [Descrição do Serviço]
 from ITOSINTERNASM it inner join OSINTERNASM os on os.NUMOS = it.NUMOS
 inner join Equipamentos eq on eq.Prefixo = os.EQUIPAMENTO
 left outer join GRUPOEQSM on GRUPOEQSM.CODIGO = eq.grupo
 left outer join SUBCONJSM on SUBCONJSM.ID_SUBCONJ = it.SUBCONJUNTO
 left outer join COMPARTSM on COMPARTSM.CODIGO = SUBCONJSM.COMPARTIMENTO
 left outer join TABSER on TABSER.CODIGO = it.CODSERVICO
 left outer join LOCAL on LOCAL.LOCAL = eq.Local
 where it.DATAREAL >= :DataIni and it.DATAREAL < :DataFim and it.TIPO = 'C' /*WHERE*/) t
group by [Código do Serviço], [Descrição do Serviço]
order by [Código do Serviço], [Descrição do Serviço])sql";

// Source of the filter's field list for the four totals. It returns no rows, since the inner join
// on NUMOS cannot match a null, yet it still gives the columns their types. It has no date
// parameters, and it uses the same aliases (it, os, eq, SUBCONJSM) as the totals, so one column
// expression from the filter table works here and in the report's statement.
const char *const kOrigemDosTotais = R"sql( from ITOSINTERNASM it inner join OSINTERNASM os on os.NUMOS = it.NUMOS
 inner join Equipamentos eq on eq.Prefixo = os.EQUIPAMENTO
 left outer join GRUPOEQSM on GRUPOEQSM.CODIGO = eq.grupo
 left outer join SUBCONJSM on SUBCONJSM.ID_SUBCONJ = it.SUBCONJUNTO
 left outer join COMPARTSM on COMPARTSM.CODIGO = SUBCONJSM.COMPARTIMENTO
 left outer join LOCAL on LOCAL.LOCAL = eq.Local
 where it.NUMOS is null)sql";

// bounded by the planned date; items without an interval are left out
const char *const kRealizadaPorEquipamento = R"sql(select * from (select distinct OSINTERNASM.EQUIPAMENTO as equipamento, TABSER.DESCRICAO as descricao, OSINTERNASM.CODOS as codos,
 SUBCONJSM.COMPARTIMENTO as [Tipo de SubConjunto], ITOSINTERNASM.ID_ITOSINTERNA as id_itosinterna, ITOSINTERNASM.NUMOS as numos,
 ITOSINTERNASM.ITEM as item, ITOSINTERNASM.CODSERVICO as codservico, ITOSINTERNASM.COMPARTIMENTO as compartimento,
 ITOSINTERNASM.SUBCONJUNTO as subconjunto, ITOSINTERNASM.TIPO as tipo, ITOSINTERNASM.TIPOITEMOS as tipoitemos, ITOSINTERNASM.HORAS as horas,
 ITOSINTERNASM.DATAPREV as dataprev, ITOSINTERNASM.MARCPREV as marcprev, ITOSINTERNASM.STATUS as status, ITOSINTERNASM.DATAREAL as datareal,
 ITOSINTERNASM.MARCREAL as marcreal, ITOSINTERNASM.SERVICO as servico, Veículo.MODELO as Modelo, Veículo.Local as Local, LOCAL.FILIAL as Filial,
 OSINTERNASM.TIPOOS as tipoos
 from OSINTERNASM inner join ITOSINTERNASM on ITOSINTERNASM.NUMOS = OSINTERNASM.NUMOS
 inner join EQUIPSM on EQUIPSM.PREFIXO = OSINTERNASM.EQUIPAMENTO
 inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo
 left outer join LOCAL on LOCAL.LOCAL = Veículo.Local
 left outer join TABSER on TABSER.CODIGO = ITOSINTERNASM.CODSERVICO
 left outer join SUBCONJSM on SUBCONJSM.ID_SUBCONJ = ITOSINTERNASM.SUBCONJUNTO
 where ITOSINTERNASM.DATAREAL is not null and ITOSINTERNASM.MARCREAL is not null and ITOSINTERNASM.TIPO = 'C'
 and ITOSINTERNASM.DATAPREV >= :DataIni and ITOSINTERNASM.DATAPREV < :DataFim and ITOSINTERNASM.HORAS is not null) t
/*WHERE*/)sql";

// the planned meter is the vehicle's reading on the planned date
const char *const kRealizadaPorSubConjunto = R"sql(select * from (select distinct OSINTERNASM.EQUIPAMENTO as equipamento, SUBCONJSM.CODIGO as subconjunto,
 SUBCONJSM.COMPARTIMENTO as [Tipo de Subconjunto], ITOSINTERNASM.CODSERVICO as codservico, TABSER.DESCRICAO as descricao,
 ITOSINTERNASM.SERVICO as servico, ITOSINTERNASM.DATAPREV as dataprev,
 dbo.ObterMedidorVeiculoNaData(Veículo.Veículo, ITOSINTERNASM.DATAPREV) as marcprev,
 ITOSINTERNASM.DATAREAL as datareal, ITOSINTERNASM.MARCREAL as marcreal, OSINTERNASM.CODOS as codos,
 Veículo.MODELO as Modelo, Veículo.Local as Local, LOCAL.FILIAL as Filial
 from OSINTERNASM inner join ITOSINTERNASM on ITOSINTERNASM.NUMOS = OSINTERNASM.NUMOS
 inner join EQUIPSM on EQUIPSM.PREFIXO = OSINTERNASM.EQUIPAMENTO
 inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo
 inner join SUBCONJSM on SUBCONJSM.ID_SUBCONJ = ITOSINTERNASM.SUBCONJUNTO
 left outer join LOCAL on LOCAL.LOCAL = Veículo.Local
 left outer join TABSER on TABSER.CODIGO = ITOSINTERNASM.CODSERVICO
 where ITOSINTERNASM.DATAREAL is not null and ITOSINTERNASM.TIPO = 'C'
 and ITOSINTERNASM.DATAPREV >= :DataIni and ITOSINTERNASM.DATAPREV < :DataFim) t
/*WHERE*/)sql";

// Shared by the totals by subassembly type and by service. The first text is the label offered to
// the user, the second the expression tested. The condition lands inside the inner select, so the
// expression must use that select's aliases, not the bracketed output names.
const std::vector<TColunaDoFiltro> kFiltroDosTotais{{"Local", "eq.Local", "Local.Local"},
                                                    {"Grupo", "eq.grupo", "Grupoeqsm.Codigo"},
                                                    {"Tipo de SubConjunto", "SUBCONJSM.COMPARTIMENTO", "compartsm.Codigo"}};

// A row is found by its Membro value, not by its position, but the first row is also what
// DescricaoDoMembro falls back to. The two listings have a null origin, which makes the form
// derive the field list from their own statement, and their filter columns are output names
// because their condition goes outside the derived table. kFiltroDosTotais must stay defined
// above: objects of one source file are initialised in order of definition, and this table is
// built from it.
const TDescricaoDoMembro kMembros[] = {
    {Membro::TipoDeSubConjunto, "RelIntervencaoPorTipoDeSubConjunto", "Intervenções por tipo de subconjunto", kPorTipoDeSubConjunto,
     kOrigemDosTotais, CondicaoDoTipo::TipoDaOS, "os.TIPOOS", true, true, false, kFiltroDosTotais},
    {Membro::Equipamento, "RelIntervencaoPorEquipamento", "Intervenções por equipamento", kPorEquipamento, kOrigemDosTotais,
     CondicaoDoTipo::TipoDoItem, "it.TIPO", false, true, false,
     {{"Local", "eq.Local", "local.local"}, {"Grupo", "eq.grupo", "grupoeqsm.codigo"},
      {"Tipo de SubConjunto", "coalesce(SUBCONJSM.COMPARTIMENTO, it.COMPARTIMENTO)", "compartsm.Codigo"}}},
    {Membro::Operador, "RelIntervencaoPorOperador", "Intervenções por operador", kPorOperador, kOrigemDosTotais, CondicaoDoTipo::Nenhuma, "",
     false, false, false, {{"Local", "eq.Local", "local.local"}, {"Operador", "coalesce(os.Operador, 'Sem operador')", ""}}},
    {Membro::Servico, "RelIntervencaoPorServico", "Intervenções por serviços", kPorServico, kOrigemDosTotais, CondicaoDoTipo::TipoDaOS,
     "os.TIPOOS", true, true, false, kFiltroDosTotais},
    {Membro::RealizadaPorEquipamento, "RelIntervencaoRealizadaPorEquipamento", "Intervenções realizadas por equipamento",
     kRealizadaPorEquipamento, nullptr, CondicaoDoTipo::TipoDaOS, "tipoos", true, true, true,
     {{"equipamento", "[equipamento]", ""}, {"descricao", "[descricao]", ""}, {"Tipo de SubConjunto", "[Tipo de SubConjunto]", ""},
      {"Modelo", "[Modelo]", ""}, {"Local", "[Local]", ""}, {"Filial", "[Filial]", ""}}},
    {Membro::RealizadaPorSubConjunto, "RelIntervencaoRealizadaPorSubConjunto", "Intervenções realizadas por subconjunto",
     kRealizadaPorSubConjunto, nullptr, CondicaoDoTipo::Nenhuma, "", false, false, true,
     {{"SubConjunto", "[subconjunto]", ""}, {"Tipo de Subconjunto", "[Tipo de Subconjunto]", ""}, {"Modelo", "[Modelo]", ""},
      {"Local", "[Local]", ""}, {"Filial", "[Filial]", ""}}},
};

}

using namespace totais;

// Each entry has a title, the clause for the listing by equipment and the clause for the listing
// by subassembly. The clauses name output columns of the outer select. The equipment clauses start
// with equipamento because that report's group header breaks on it. The form remembers the choice
// by position, so moving an entry changes what a stored choice means, and a sixth entry also needs
// the upper bound in AplicarOrdem raised.
const TOrdemDaListagem kOrdensDasListagens[5] = {
    {"Data de realização", "order by equipamento,datareal", "order by [Tipo de Subconjunto],subconjunto,datareal"},
    {"Data de solicitação", "order by equipamento,dataprev", "order by [Tipo de Subconjunto],subconjunto,dataprev"},
    {"Código do serviço", "order by equipamento,codservico", "order by [Tipo de Subconjunto],subconjunto,codservico"},
    {"Descrição do serviço", "order by equipamento,descricao", "order by [Tipo de Subconjunto],descricao"},
    {"Observação", "order by equipamento,servico", "order by [Tipo de Subconjunto],equipamento,servico"},
};

// Returns a reference into the static table, so the result stays valid as long as the program
// runs.
const TDescricaoDoMembro &DescricaoDoMembro(Membro m)
{
    for (const TDescricaoDoMembro &d : kMembros)
        if (d.membro == m)
            return d;
    // A value with no row gets the totals by subassembly type, so callers need no check for a
    // missing description.
    return kMembros[0];
}

}

namespace totais_de_intervencoes {

// Returns the memo it was given, so that alignment can be chained onto the call.
report::Memo &NegritoDoTotal(report::Memo &m)
{
    // The font is changed in a copy and set back; changing the copy alone would leave the memo as
    // it was.
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
    return m;
}

// Turns a column name into a report expression: "Quantidade" becomes [frpCampos."Quantidade"]. The
// names hold accents, so they are read as UTF-8.
QString CampoDoTotal(const char *campo)
{
    return QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromUtf8(campo));
}

// One printed column: a heading and a data memo that share x and largura. The name is the suffix
// of both memo names and so must be unique within a report. An empty titulo leaves the heading
// blank, as for a description that stands beside its code. A null campo prints the service's code
// and description together.
struct TColunaImpressa {
    const char *nome, *titulo, *campo;
    double x, largura;
    bool direita = false;
    report::DisplayFormat formato = {};
};

}

using namespace totais_de_intervencoes;
using intervencoes::Membro;
using intervencoes::TDescricaoDoMembro;
using intervencoes::DescricaoDoMembro;
using intervencoes::CondicaoDoTipo;
using intervencoes::TOrdemDaListagem;
using intervencoes::TColunaDoFiltro;
using intervencoes::kOrdensDasListagens;

// Builds the whole page for one member. The statement prepared here is the bare one from the
// table; TRelIntervencao replaces it with the filtered and ordered text before a run.
TRelIntervencaoVisualizacao::TRelIntervencaoVisualizacao(Membro membro, QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    const TDescricaoDoMembro &d = DescricaoDoMembro(membro);
    setObjectName(QLatin1String(d.nome) + QStringLiteral("Visualizacao"));
    intervencoes::PrepararConsulta(Intervencoes, QString::fromUtf8(d.sql));
    // Only the listings print a work order code, so only they get the calculated field; the totals
    // return no codos for it to read.
    if (d.listagem) {
        // the code printed grouped, the number group as wide as the code has it
        Intervencoes.addField(QStringLiteral("CodigoDaOS"), db::FieldType::String, 24).setKind(db::FieldKind::Calculated);
        // Works from the codos of the row at hand, so the listings' statements must go on
        // returning a column of that name.
        Intervencoes.onCalcFields.set([](db::Dataset &q) {
            q.fieldByName(QStringLiteral("CodigoDaOS")).setValue(FormatarCodigoOS(q.fieldByName(QStringLiteral("codos")).asString()));
        });
    }
    // The name is freed and given to this window's query, because CampoDoTotal writes frpCampos
    // into the expressions and the data band reads from it.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Intervencoes);
    Consultas << &Intervencoes;
    // Usable width of the page, which the column tables below must respect: the listings' last
    // column starts at 434 and is 106 wide, ending exactly at 540.
    const double largura = 540;
    report::Page &pagina =
        modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QString::fromUtf8(d.titulo), largura);
    modelos::OpcoesNoTitulo(pagina, largura, 46, 26);
    const report::DisplayFormat dia = report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"));
    const report::DisplayFormat marcacao = report::DisplayFormat::number(QStringLiteral("#,##0.##"));
    // group field (none for a plain list), captions on the group or on a header, data columns
    const char *grupo = nullptr;
    // In the totals, Quantidade must stay the last column, because the footers take their position
    // and width from the last entry.
    std::vector<TColunaImpressa> colunas;
    const char *total = nullptr, *totalGeral = nullptr;
    // Chooses the layout. A group is set for the reports that break by type or by equipment; the
    // others remain plain lists. The two total captions decide whether the footers exist at all:
    // the listings set neither, and the totals by operator and by service have only the grand
    // total.
    switch (membro) {
    case Membro::TipoDeSubConjunto:
        grupo = "Descrição do Tipo";
        colunas = {{"Tipo", "Tipo de SubConjunto", "Descrição do Tipo", 0, 200}, {"Grupo", "Grupo", "Descrição do Grupo de Equipamento", 210, 220},
                   {"Quantidade", "Quantidade", "Quantidade", 440, 90, true}};
        total = "TOTAL:";
        totalGeral = "TOTAL GERAL:";
        break;
    case Membro::Equipamento:
        grupo = "Equipamento";
        colunas = {{"Equipamento", "Equipamento", "Equipamento", 0, 120}, {"Tipo", "SubConjunto / Compartimento", "Descrição do Tipo", 130, 300},
                   {"Quantidade", "Quantidade", "Quantidade", 440, 90, true}};
        total = "TOTAL:";
        totalGeral = "TOTAL GERAL:";
        break;
    case Membro::Operador:
        colunas = {{"Operador", "Operador", "Operador", 0, 300}, {"Quantidade", "Quantidade", "Quantidade", 440, 90, true}};
        totalGeral = "TOTAL GERAL:";
        break;
    case Membro::Servico:
        colunas = {{"Codigo", "Intervenção", "Código do Serviço", 0, 80}, {"Descricao", "", "Descrição do Serviço", 82, 340},
                   {"Quantidade", "Quantidade", "Quantidade", 440, 90, true}};
        totalGeral = "TOTAL:";
        break;
    // The first grouped report without totals: its rows are single interventions, with no quantity
    // to add up. The columns are narrow because nine of them share the page width.
    case Membro::RealizadaPorEquipamento:
        grupo = "equipamento";
        colunas = {{"Equipamento", "Equipamento", "equipamento", 0, 48},      {"Servico", "Servico", "codservico", 50, 36},
                   {"Descricao", "", "descricao", 88, 80},                     {"Observacao", "Observação", "servico", 170, 76},
                   {"Dataprev", "Solicitação", "dataprev", 248, 48, false, dia}, {"Marcprev", "Marcação", "marcprev", 298, 40, true, marcacao},
                   {"Datareal", "Realização", "datareal", 340, 48, false, dia}, {"Marcreal", "Marcação", "marcreal", 390, 40, true, marcacao},
                   {"Codos", "Ordem de Serviço", "CodigoDaOS", 434, 106}};
        break;
    // A plain list, even though its order clauses begin with the subassembly type: the type is
    // printed as a column on the row instead of heading a group.
    case Membro::RealizadaPorSubConjunto:
        colunas = {{"Tipo", "SubConjunto", "Tipo de Subconjunto", 0, 50},     {"Servico", "Servico", nullptr, 52, 120},
                   {"Observacao", "Observação", "servico", 174, 72},           {"Dataprev", "Solicitação", "dataprev", 248, 48, false, dia},
                   {"Marcprev", "Marcação", "marcprev", 298, 40, true, marcacao}, {"Datareal", "Realização", "datareal", 340, 48, false, dia},
                   {"Marcreal", "Marcação", "marcreal", 390, 40, true, marcacao}, {"Codos", "Ordem de Serviço", "CodigoDaOS", 434, 106}};
        break;
    }
    double topo = 80;
    report::Band *cabecalho = nullptr;
    // With a group, the headings are printed at the start of each group.
    if (grupo) {
        cabecalho = &pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, topo, largura, 16));
        // A group starts when this value changes between consecutive rows, so the rows must arrive
        // sorted by it. The totals have it first in their own order by; the listing by equipment
        // depends on the clause added by AplicarOrdem. Unsorted rows would print the same group
        // several times.
        cabecalho->setCondition(CampoDoTotal(grupo));
    } else {
        cabecalho = &pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, topo, largura, 16));
        // Without groups the headings would appear only once, so they are repeated on the
        // following pages.
        cabecalho->setRepeatOnEveryPage(true);
    }
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, topo + 20, largura, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // Lets a row grow in height, which the wrapped observation of the listings needs.
    dados.setStretch(true);
    for (const TColunaImpressa &c : colunas) {
        report::Memo &t = NegritoDoTotal(cabecalho->addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 2, c.largura, 12), QString::fromUtf8(c.titulo)));
        // The column without a field prints [frpCampos."codservico"] - [frpCampos."descricao"],
        // two expressions in one memo.
        const QString texto = c.campo ? CampoDoTotal(c.campo) : CampoDoTotal("codservico") + QStringLiteral(" - ") + CampoDoTotal("descricao");
        // the listings' code takes its own name, as stored models know it
        const QString nome = QLatin1String(c.nome) == u"Codos" ? QStringLiteral("detCodos") : QStringLiteral("Det") + QLatin1String(c.nome);
        report::Memo &m = dados.addMemo(nome, QRectF(c.x, 0, c.largura, 12), texto);
        m.setDisplayFormat(c.formato);
        if (d.listagem && QLatin1String(c.nome) == u"Observacao")
            m.setWordWrap(true);
        // Heading and figures are aligned together, so that numbers end under the end of their
        // caption.
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
    // The captions of the totals are placed from this column's left edge. With Quantidade at 440,
    // the group caption runs from 340 for 96 and the grand total's from 300 for 136, so both end
    // at 436, just short of the figure.
    const TColunaImpressa &ultima = colunas.back();
    if (total) {
        // Closes the group opened by bndGrupo, so a member that sets total must also set grupo.
        report::Band &rodape = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotal"), QRectF(0, topo + 36, largura, 16));
        NegritoDoTotal(rodape.addMemo(QStringLiteral("CabTotal"), QRectF(ultima.x - 100, 2, 96, 12), QString::fromUtf8(total))).setAlignment(Qt::AlignRight | Qt::AlignTop);
        NegritoDoTotal(rodape.addMemo(QStringLiteral("Total"), QRectF(ultima.x, 2, ultima.largura, 12), QStringLiteral("[SUM(") + CampoDoTotal("Quantidade") + QStringLiteral(")]")))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    if (totalGeral) {
        // Uses the same sum expression as the group footer; the band it stands on is what makes it
        // cover the whole report.
        report::Band &sumario = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, topo + 56, largura, 16));
        NegritoDoTotal(sumario.addMemo(QStringLiteral("CabTotalGeral"), QRectF(ultima.x - 140, 2, 136, 12), QString::fromUtf8(totalGeral)))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        NegritoDoTotal(sumario.addMemo(QStringLiteral("TotalGeral"), QRectF(ultima.x, 2, ultima.largura, 12), QStringLiteral("[SUM(") + CampoDoTotal("Quantidade") + QStringLiteral(")]")))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

// Builds the form in a fixed order: field list, controls, Inicializar, column map and lastly the
// remembered values. cbxTipo and rgpOrdem are created only for the members that use them, so the
// other methods test the pointers before reading them.
TRelIntervencao::TRelIntervencao(Membro membro, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Descricao(DescricaoDoMembro(membro))
{
    setObjectName(QLatin1String(Descricao.nome));
    setWindowTitle(QString::fromUtf8(Descricao.titulo));
    // Without the data module there is no connection to use; the controls are still built, and
    // Campos stays closed.
    if (ModuloDados) {
        // the offered fields, labelled as the filter names them; no rows
        QStringList colunas;
        // Builds the select list from the filter table, for example eq.Local as [Local], eq.grupo
        // as [Grupo]. The label used as alias is what the column map further down compares with.
        for (const TColunaDoFiltro &c : Descricao.filtro)
            colunas << QString::fromUtf8(c.coluna) + QStringLiteral(" as [") + QString::fromUtf8(c.rotulo) + u']';
        // The totals have a ready source that already begins with "from". A listing has its own
        // statement wrapped as derived table q, with the marker removed and 1=0 to return no rows.
        // This works only while the listings' statements carry no order by, which SQL Server
        // refuses in a derived table; that is one reason the order is added later.
        const QString origem = Descricao.origem ? QString::fromUtf8(Descricao.origem)
                                                : u'(' + QString::fromUtf8(Descricao.sql).replace(QStringLiteral("/*WHERE*/"), QString()) + QStringLiteral(") q where 1=0");
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setSql(QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + (Descricao.origem ? QString() : QStringLiteral(" from ")) + origem);
        // Only the wrapped listings have these parameters; for the totals the search finds nothing
        // and the loop does nothing. The date itself does not matter, as the query returns no
        // rows, but the parameters need a value before opening.
        for (const char *p : {"DataIni", "DataFim"})
            if (db::Param *d = Campos.params().find(QLatin1String(p)))
                d->setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.open();
    }
    auto *caixa = new QGridLayout;
    edtDataini = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataini"));
    edtDatafim = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDatafim"));
    // The server's date is preferred, so that the suggested period does not depend on the
    // workstation's clock.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // The suggested period is the current month so far: opened on 15 March, the form offers 1 to
    // 15 March.
    edtDataini->setDate(PrimeiroDiaDoMes(hoje));
    edtDatafim->setDate(hoje);
    const bool servico = membro == Membro::Servico;
    caixa->addWidget(new QLabel(QString::fromUtf8("Período de realização:"), pgnOpcoes), 0, 0, 1, 2);
    auto *de = new QLabel(servico ? QStringLiteral("de:") : QStringLiteral("De"), pgnOpcoes);
    de->setBuddy(edtDataini);
    auto *ate = new QLabel(servico ? QString::fromUtf8("até:") : QString::fromUtf8("até"), pgnOpcoes);
    ate->setBuddy(edtDatafim);
    auto *linha = new QHBoxLayout;
    linha->addWidget(de);
    linha->addWidget(edtDataini);
    linha->addWidget(ate);
    linha->addWidget(edtDatafim);
    caixa->addLayout(linha, 1, 0, 1, 2);
    // Stores each date under its control's name, as in edtDataini.Date. The ISO form does not
    // change with the regional settings, and a text that is not a valid date leaves the suggested
    // one in place.
    for (QDateEdit *d : {edtDatafim, edtDataini})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &s) {
            if (const QDate v = QDate::fromString(s, Qt::ISODate); v.isValid())
                d->setDate(v);
        });
    // Stores a combo's position under its name. On reading back, a text that is not a number or a
    // position outside the list is ignored: with three items, "3" or "-1" leaves the current
    // choice. The items must therefore be added before the values are restored.
    const auto guardarIndice = [this](QComboBox *c) {
        Memoria.addText(c->objectName() + QStringLiteral(".ItemIndex"), [c] { return QString::number(c->currentIndex()); }, [c](const QString &s) {
            bool ok = false;
            const int i = s.toInt(&ok);
            if (ok && i >= 0 && i < c->count())
                c->setCurrentIndex(i);
        });
    };
    // Creation and visibility are separate: a combo may exist, and have its choice stored, while
    // hidden. The pointer tells whether there is a type choice, not whether the user sees it.
    if (Descricao.tipoGuardado) {
        cbxTipo = new QComboBox(pgnOpcoes);
        cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
        // The positions carry meaning: 0 sets no condition, 1 and 2 choose the type.
        // AplicarFiltroNaQueryPrincipal, DescricaoDasOpcoes and the stored choice depend on this
        // order.
        cbxTipo->addItems({QStringLiteral("Todas"), QString::fromUtf8("Intervenção corretiva"), QString::fromUtf8("Serviço complementar")});
        lblTipo = new QLabel(QString::fromUtf8("Tipo de intervenção"), pgnOpcoes);
        lblTipo->setBuddy(cbxTipo);
        caixa->addWidget(lblTipo, 2, 0);
        caixa->addWidget(cbxTipo, 2, 1);
        lblTipo->setVisible(Descricao.tipoVisivel);
        cbxTipo->setVisible(Descricao.tipoVisivel);
        guardarIndice(cbxTipo);
    }
    // Filled straight from kOrdensDasListagens, so a position in the combo is also an index into
    // that table.
    if (Descricao.listagem) {
        rgpOrdem = new QComboBox(pgnOpcoes);
        rgpOrdem->setObjectName(QStringLiteral("rgpOrdem"));
        for (const TOrdemDaListagem &o : kOrdensDasListagens)
            rgpOrdem->addItem(QString::fromUtf8(o.titulo));
        auto *l = new QLabel(QStringLiteral("Ordem"), pgnOpcoes);
        l->setBuddy(rgpOrdem);
        caixa->addWidget(l, 3, 0);
        caixa->addWidget(rgpOrdem, 3, 1);
        guardarIndice(rgpOrdem);
    }
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(caixa, 4, 0, 1, 2);
    Inicializar();
    // the column map: each offered field tests its own column of the statement
    for (TInfoCampoFiltro &f : CamposDoFiltro)
        for (const TColunaDoFiltro &c : Descricao.filtro)
            if (f.Nome.compare(QString::fromUtf8(c.rotulo), Qt::CaseInsensitive) == 0)
                f.NomeCompleto = QString::fromUtf8(c.coluna);
    clbCampos->hide();
    lblOrdem->hide();
    // Must come after the registrations with Memoria and after the combos are filled; it also
    // replaces the suggested dates set above when there are stored ones.
    RestaurarMemorias();
}

// Gives the chosen options as text. The end date is shown as the user typed it, not as the
// following midnight that PassarParametros sends.
QString TRelIntervencao::DescricaoDasOpcoes()
{
    QString texto = QString::fromUtf8("Período: ") + edtDataini->date().toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até ")
                    + edtDatafim->date().toString(QStringLiteral("dd/MM/yyyy"));
    // Both tests are needed: a member may have no type condition, and the combo may not exist.
    if (Descricao.condicao != CondicaoDoTipo::Nenhuma && cbxTipo) {
        static const char *const tipos[] = {"Intervenções corretivas ou Serviços complementares", "Intervenções corretivas", "Serviços complementares"};
        // A combo with nothing selected has position -1, which is brought up to 0 and so described
        // as both types, matching the statement, which gets no type condition then.
        texto += QString::fromUtf8("\r\nTipo de intervenção: ") + QString::fromUtf8(tipos[qBound(0, cbxTipo->currentIndex(), 2)]);
    }
    return texto;
}

// The totals have no order combo and keep the base class's text.
QString TRelIntervencao::DescricaoDaOrdem()
{
    if (!rgpOrdem)
        return TRelatorioFrp::DescricaoDaOrdem();
    return QStringLiteral("Ordem: ") + rgpOrdem->currentText();
}

// Passes on the same member, so that the window's layout and the statement this form writes into
// it come from the same table row.
TVisualizacaoDeRelatorio *TRelIntervencao::CriarTelaDeVisualizacao()
{
    return new TRelIntervencaoVisualizacao(Descricao.membro, ui::mainWindow());
}

// Starts again from the table's statement at each call, so conditions and order from an earlier
// run are not piled up. It also discards any order by, which is why AplicarOrdem has to run after
// it.
void TRelIntervencao::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRelIntervencaoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    QStringList condicoes;
    // Position 0, all types, adds no condition, and neither does a combo with nothing selected.
    if (cbxTipo && Descricao.condicao != CondicaoDoTipo::Nenhuma && cbxTipo->currentIndex() > 0) {
        const bool primeiro = cbxTipo->currentIndex() == 1;
        const QString coluna = QString::fromUtf8(Descricao.colunaDoTipo);
        // The type is read either from the order or from the item, and the two use different
        // letters. The second choice, for example, gives os.TIPOOS='A' in the totals by service
        // but it.TIPO='P' in the totals by equipment.
        if (Descricao.condicao == CondicaoDoTipo::TipoDaOS)
            condicoes << coluna + (primeiro ? QStringLiteral("='M'") : QStringLiteral("='A'"));
        else
            condicoes << coluna + (primeiro ? QStringLiteral("='C'") : QStringLiteral("='P'"));
    }
    // Receives the type condition's list along with valoresDoFiltro_, whose contents
    // PassarParametros later sends as parameter values; the conditions and their values must come
    // from the same call.
    intervencoes::CondicaoDoFiltro(*this, condicoes, valoresDoFiltro_);
    db::Dataset &q = tela->Intervencoes;
    q.close();
    // The connecting word depends on where the marker stands. In the totals it follows an existing
    // where, so the conditions go on with "and"; in the listings it follows the closed derived
    // table, where a "where" has yet to be opened.
    q.setSql(intervencoes::AplicarNaMarca(QString::fromUtf8(Descricao.sql), condicoes,
                                          Descricao.listagem ? QStringLiteral(" where ") : QStringLiteral(" and ")));
}

// Adds the chosen clause to the end of the statement already in the window. Calling it twice
// without AplicarFiltroNaQueryPrincipal in between would leave two order by clauses. The totals
// return early, since their statements already carry their own order.
void TRelIntervencao::AplicarOrdem()
{
    auto *tela = qobject_cast<TRelIntervencaoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !rgpOrdem)
        return;
    // Keeps the index inside the five entries; with nothing selected, -1 becomes 0 and the listing
    // is ordered by the date realised.
    const TOrdemDaListagem &o = kOrdensDasListagens[qBound(0, rgpOrdem->currentIndex(), 4)];
    db::Dataset &q = tela->Intervencoes;
    const QString sql = q.sqlText();
    q.close();
    q.setSql(sql + u'\n'
             + QString::fromUtf8(Descricao.membro == Membro::RealizadaPorEquipamento ? o.porEquipamento : o.porSubConjunto));
}

// Runs on the final text of the statement, because the parameters it looks up by name are those of
// that text.
void TRelIntervencao::PassarParametros()
{
    auto *tela = qobject_cast<TRelIntervencaoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    db::Dataset &q = tela->Intervencoes;
    q.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
    // the last day whole
    q.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDatafim->date().addDays(1), QTime(0, 0)));
    // Only the values are sent. The condition text is left empty because
    // AplicarFiltroNaQueryPrincipal has already put it into the statement.
    if (!valoresDoFiltro_.isEmpty())
        PassarValoresDoFiltro(q, TCondicaoParametrizada{QString(), valoresDoFiltro_});
}

namespace totais_de_intervencoes {

// Creates and shows the form. With mostrarErros false, an EAbort raised while building or showing
// it goes on to the caller; with true it ends here quietly. Other exceptions pass through in both
// cases. The requester is moved in just one of the branches, so it is handed over once.
void Abrir(intervencoes::Membro membro, std::unique_ptr<TSolicitante> solicitante, bool mostrarErros)
{
    if (!mostrarErros) {
        MostrarForm(new TRelIntervencao(membro, ui::mainWindow(), std::move(solicitante)));
        return;
    }
    try {
        MostrarForm(new TRelIntervencao(membro, ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    }
}

}

// An EAbort from this opener reaches the caller, as with those by operator and by service.
void AbrirRelIntervencaoPorTipoDeSubConjunto(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::TipoDeSubConjunto, std::move(solicitante), false);
}

// Here an EAbort is absorbed, so the caller cannot tell a cancelled opening from a completed one;
// both listings behave the same way.
void AbrirRelIntervencaoPorEquipamento(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::Equipamento, std::move(solicitante), true);
}

void AbrirRelIntervencaoPorOperador(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::Operador, std::move(solicitante), false);
}

void AbrirRelIntervencaoPorServico(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::Servico, std::move(solicitante), false);
}

void AbrirRelIntervencaoRealizadaPorEquipamento(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::RealizadaPorEquipamento, std::move(solicitante), true);
}

void AbrirRelIntervencaoRealizadaPorSubConjunto(std::unique_ptr<TSolicitante> solicitante)
{
    Abrir(Membro::RealizadaPorSubConjunto, std::move(solicitante), true);
}

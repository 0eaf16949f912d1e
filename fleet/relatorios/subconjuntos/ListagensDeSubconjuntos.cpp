/*
 * Six printed listings of subassemblies, maintenance services and maintenance plans, driven by one
 * table that gives each its statement, columns, grouping and filter fields. The option form reads
 * its row of the table, offers the filter fields and, when the report is asked for, writes the
 * conditions into the statement's marks and then binds the values. The preview form reads the same
 * row and builds the layout in code: title, group headers, captions, data band, footers. Report
 * hooks keep a small state from band to band, which blanks repeated cells and drops needless
 * bands. The names of fields, bands and memos tie statement, table, layout and hooks together, so
 * a rename has to reach them all.
 */
#include "fleet/relatorios/subconjuntos/ListagensDeSubconjuntos.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Run.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace listagens_de_subconjuntos {

// Codes that go into the inner select of kVidaUtil when the check box is on. They are five of the
// six compartments kVidaUtilFixo joins; CXTRANSFE is not among them.
const char *const kCompartimentosPrincipais[5] = {"MOTOR", "TRANSMIS", "DIFTRASEI", "DIFD", "BOMBHIDRA"};

namespace {

// The mark for the principal compartments sits inside the inner select, where the alias c exists;
// the filter's mark sits outside, where the bracketed names are plain columns of t. A mark left
// unfilled is an SQL comment and changes nothing. The inner joins drop a subassembly whose
// EQUIPAMENTO matches no equipment. Vida is a difference of years: 2020 as the current year and
// 2012 as the year of manufacture give 8. The order has to begin with Grupo, Modelo and
// Equipamento, since the layout opens its groups on those fields.
const char *const kVidaUtil =
    "select * from (select s.EQUIPAMENTO as Equipamento, v.[Situação] as [Situação], v.MODELO as Modelo, v.[AnoFabricação] as Ano,"
    " v.Local as Local, l.DESCLOC as [Descrição local], l.FILIAL as Filial, m.Grupo as [Código do grupo], m.DESCRICAO as [Descrição modelo],"
    " m.CAPACIDADE as Capacidade, g.DESCRICAO as Grupo, :AnoAtual - v.[AnoFabricação] as Vida,"
    " dbo.ObterAcumuladoVeiculoNaData(v.[Veículo], null) as Acumulado, s.CODIGO as Codigo, s.COMPARTIMENTO as [Tipo Subconjunto],"
    " c.DESCRICAO as [Descrição tipo subconjunto], s.MARCACUM as [Acumulado Subconjunto], s.MODELO as [Modelo subconjunto],"
    " s.ParametroDurabilidade as ParametroDurabilidade, s.ServicoPreventivo as ServicoPreventivo"
    " from SUBCONJSM s inner join EQUIPSM e on e.PREFIXO = s.EQUIPAMENTO inner join [Veículo] v on v.[Veículo] = e.[Veículo]"
    " inner join MODELOSM m on m.CODIGO = v.MODELO inner join GRUPOEQSM g on g.CODIGO = m.Grupo"
    " inner join COMPARTSM c on c.CODIGO = s.COMPARTIMENTO inner join LOCAL l on l.LOCAL = v.Local\n"
    "/*principais*/\n) t\n/*where*/\norder by Grupo, Modelo, Equipamento, [Tipo Subconjunto]";

// One line per combination of the subassemblies in the six compartments; the filter tests the
// inner columns through the column map.
const char *const kVidaUtilFixo =
    "select e.PREFIXO as Equipamento, v.[Situação] as [Situação], v.MODELO as Modelo, ModeloSM.CAPACIDADE as Capacidade,"
    " v.[AnoFabricação] as Ano, :AnoAtual - v.[AnoFabricação] as Vida, v.Local as Local, LOCAL.DESCLOC as [Descrição local],"
    " LOCAL.FILIAL as Filial, ModeloSM.Grupo as [Código do grupo], ModeloSM.DESCRICAO as [Descrição modelo], g.DESCRICAO as Grupo,"
    " dbo.ObterAcumuladoVeiculoNaData(v.[Veículo], null) as Acumulado,"
    " s1.MARCACUM as [Acumulado Motor], s2.MARCACUM as [Acumulado Transmissão], s3.MARCACUM as [Acumulado Dif. Traseiro],"
    " s4.MARCACUM as [Acumulado Dif. Dianteiro], s5.MARCACUM as [Acumulado Bomba Hid.], s6.MARCACUM as [Acumulado Caixa Transf.]"
    " from EQUIPSM e inner join [Veículo] v on v.[Veículo] = e.[Veículo] inner join MODELOSM ModeloSM on ModeloSM.CODIGO = v.MODELO"
    " inner join GRUPOEQSM g on g.CODIGO = ModeloSM.Grupo inner join LOCAL on LOCAL.LOCAL = v.Local"
    " left join SUBCONJSM s1 on s1.EQUIPAMENTO = e.PREFIXO and s1.COMPARTIMENTO = 'MOTOR'"
    " left join SUBCONJSM s2 on s2.EQUIPAMENTO = e.PREFIXO and s2.COMPARTIMENTO = 'TRANSMIS'"
    " left join SUBCONJSM s3 on s3.EQUIPAMENTO = e.PREFIXO and s3.COMPARTIMENTO = 'DIFTRASEI'"
    " left join SUBCONJSM s4 on s4.EQUIPAMENTO = e.PREFIXO and s4.COMPARTIMENTO = 'DIFD'"
    " left join SUBCONJSM s5 on s5.EQUIPAMENTO = e.PREFIXO and s5.COMPARTIMENTO = 'BOMBHIDRA'"
    " left join SUBCONJSM s6 on s6.EQUIPAMENTO = e.PREFIXO and s6.COMPARTIMENTO = 'CXTRANSFE'\n"
    "/*where*/\norder by g.DESCRICAO, v.MODELO, e.PREFIXO";

// One row per history row of each subassembly; one without history gives one row.
const char *const kHistorico =
    "select * from (select s.CODIGO as CODIGO, s.COMPARTIMENTO as COMPARTIMENTO, c.DESCRICAO as [Descrição compartimento], s.SERIE as SERIE,"
    " s.MODELO as MODELO, ms.DESCRICAO as [Descrição modelo], s.EQUIPAMENTO as [Equipamento atual],"
    " dbo.ObterStatusSubconj(s.ID_SUBCONJ) as [Situação], coalesce(nullif(s.EQUIPAMENTO, ''), dbo.ObterStatusSubconj(s.ID_SUBCONJ)) as [Situação do subconjunto],"
    " h.EQUIPAMENTO as Equipamento,"
    " case s.AcumuladoUnid when 'H' then 'Hora' when 'K' then 'Km' when 'D' then 'Dias' end as Unidade,"
    " coalesce(h.Acumulado, 0) as Acumulado, s.MARCACUM as MARCACUM, s.ParametroDurabilidade as ParametroDurabilidade,"
    " s.ServicoPreventivo as ServicoPreventivo, sp.DESCRICAO as [Descrição serviço preventivo],"
    " coalesce(v.Local, s.LocalDeEstoque) as Local, l.DESCLOC as [Descrição Local], s.OBS as OBS, h.[Data] as [Data],"
    " h.[Operação] as [Operação], h.PEDIDO as Pedido, h.NF as NF, h.OSE as OSe, h.[Histórico] as [Histórico],"
    " it.CODSERVICO as CODSERVICO, ts.DESCRICAO as DESCRICAO"
    " from SUBCONJSM s left join COMPARTSM c on c.CODIGO = s.COMPARTIMENTO left join MODELOSUBCONJSM ms on ms.CODIGO = s.MODELO"
    " left join SubconjHis h on h.ID_SUBCONJ = s.ID_SUBCONJ"
    " left join EQUIPSM e on e.PREFIXO = s.EQUIPAMENTO left join [Veículo] v on v.[Veículo] = e.[Veículo]"
    " left join LOCAL l on l.LOCAL = coalesce(v.Local, s.LocalDeEstoque) left join TABSER sp on sp.CODIGO = s.ServicoPreventivo"
    " left join ITOSINTERNASM it on it.ID_ITOSINTERNA = h.ID_ITOSINTERNA left join TABSER ts on ts.CODIGO = it.CODSERVICO) t\n"
    "/*where*/\norder by COMPARTIMENTO, CODIGO, [Data] desc";

// No order of its own: the operator's is appended.
const char *const kServicos =
    "select * from (select t.GrupoServ as GrupoServ, g.DESCRICAO as [Descrição grupo], t.CODIGO as CODIGO, t.DESCRICAO as DESCRICAO,"
    " t.Tipo as TIPO, case when t.eTrocaDeOleo = 'S' then 'Sim' else 'Não' end as eTrocaDeOleo,"
    " case when t.Inativo = 'S' then 'Sim' else 'Não' end as Inativo, case when t.Uso = 'C' then 'Corretivas' else 'Preventivas' end as Uso,"
    " case when t.ServicoEmSubconjunto = 'S' then 'Sim' else 'Não' end as ServicoEmSubconjunto,"
    " case t.TipoDeServicoSubconjunto when 'T' then 'Troca' when 'C' then 'Colocação' when 'R' then 'Retirada' end as TipoDeServicoSubconjunto,"
    " t.detalhamento as Detalhamento from TABSER t inner join GrupoServ g on g.CODIGO = t.GrupoServ) t\n/*where*/";

// The plan items, one row per joint service too; the plan's name is calculated.
const char *const kPlanos =
    "select * from (select i.MODELO as Modelo, m.DESCRICAO as [Descrição do Modelo], i.PLANO as [Número do plano],"
    " p.Ano as [Ano do plano], p.Ambiente as [Ambiente do plano], p.Complemento as [Complemento do plano],"
    " i.COMPARTIMENTO as Compartimento, c.DESCRICAO as [Descrição do Compartimento], i.SERVICO as Servico,"
    " ts.DESCRICAO as [Descrição do Serviço], i.HORAS as Horas, i.INTERV as Interv, im.[Descrição] as [Descrição da Intervenção],"
    " ia.SERVICO as [Serviço Agregado]"
    " from ITPLANOINTERVSM i inner join MODELOSM m on m.CODIGO = i.MODELO inner join COMPARTSM c on c.CODIGO = i.COMPARTIMENTO"
    " inner join TABSER ts on ts.CODIGO = i.SERVICO inner join IntMan im on im.Ordem = i.INTERV"
    " left join PLANOINTERVMOD p on p.NUMERO = i.PLANO and p.MODELO = i.MODELO"
    " left join ITPLANOINTERVAG a on a.ID_Item = i.ID_Item left join ITPLANOINTERVSM ia on ia.ID_Item = a.ID_ItemAgregado) t\n"
    "/*WHERE*/\norder by Modelo, [Número do plano], [Descrição da Intervenção], [Descrição do Compartimento], Horas, [Descrição do Serviço]";

// One row per plan item; a model without items falls out through the inner join. An item without a
// plan stays, with the three plan columns null, and sorts after the others because each "is null"
// test comes before its column. The printed PLANO is no column here: the preview form calculates
// it from those three.
const char *const kPlanilha =
    "select * from (select m.CODIGO as MODELO, m.DESCRICAO as [DESCRIÇÃO DO MODELO], m.INDICEANT as [ANTECIPAÇÃO],"
    " p.Ano as [Ano do plano], p.Ambiente as [Ambiente do plano], p.Complemento as [Complemento do plano],"
    " i.COMPARTIMENTO as [CÓDIGO DO COMPARTIMENTO], c.DESCRICAO as [DESCRIÇÃO DO COMPARTIMENTO], i.SERVICO as [CÓDIGO DO SERVIÇO],"
    " ts.DESCRICAO as [DESCRIÇÃO DO SERVIÇO], i.HORAS as PERIODICIDADE, im.[Descrição] as [INTERVENÇÃO]"
    " from MODELOSM m inner join ITPLANOINTERVSM i on i.MODELO = m.CODIGO left join COMPARTSM c on c.CODIGO = i.COMPARTIMENTO"
    " left join IntMan im on im.Ordem = i.INTERV left join PLANOINTERVMOD p on p.NUMERO = i.PLANO"
    " inner join TABSER ts on ts.CODIGO = i.SERVICO) t\n"
    // the plans as their printed names sort (a year before "Básico"), the same on both engines;
    // the service last so items alike keep one order
    "/*WHERE*/\norder by MODELO, case when [Ano do plano] is null then 1 else 0 end, [Ano do plano],"
    " case when [Ambiente do plano] is null then 1 else 0 end, [Ambiente do plano],"
    " case when [Complemento do plano] is null then 1 else 0 end, [Complemento do plano], [DESCRIÇÃO DO COMPARTIMENTO], PERIODICIDADE,"
    " [CÓDIGO DO SERVIÇO]";

// The table is built once, at the first call, and lives until the program ends, so references and
// pointers into its rows stay valid. The layout relies on this when it keeps pointers to the
// columns.
const std::vector<TListagem> &Listagens()
{
    // Each row holds the member, the object name, the title, the statement, the group's field
    // (null for none), the printed columns, the filter's column map and whether the operator
    // chooses the order. A printed column is caption, field, width and format: 0 as it comes, 1 a
    // date, 2 a number with two decimals at the right. The field has to be spelled as the
    // statement's alias or as the calculated plan name. An empty map means the filter takes the
    // columns of the outer select.
    static const std::vector<TListagem> l{
        {Membro::VidaUtil, "RelatorioVidaUtilSubconjuntos", "Vida útil de subconjuntos", kVidaUtil, "Modelo",
         {{"Prefixo", "Equipamento", 60, 0}, {"Ano", "Ano", 34, 0}, {"Local", "Local", 40, 0}, {"Vida", "Vida", 30, 0},
          {"Acumulado", "Acumulado", 60, 2}, {"Capacid.", "Capacidade", 50, 2}, {"Tipo", "Tipo Subconjunto", 66, 0},
          {"Descrição", "Descrição tipo subconjunto", 120, 0}, {"Acum. sub.", "Acumulado Subconjunto", 60, 2}, {"Código", "Codigo", 76, 0}},
         {},
         false},
        {Membro::VidaUtilFixo, "RelatorioVidaUtilSubconjuntosFixo", "RelatorioVidaUtilSubconjuntosFixo", kVidaUtilFixo, "Grupo",
         {{"Equipamento", "Equipamento", 56, 0}, {"Modelo", "Modelo", 50, 0}, {"Capacidade", "Capacidade", 46, 2}, {"Ano", "Ano", 30, 0},
          {"Vida", "Vida", 26, 0}, {"Acumulado", "Acumulado", 54, 2}, {"Horímetro Acumulado Motor", "Acumulado Motor", 62, 2},
          {"Horímetro Acumulado Transmissão", "Acumulado Transmissão", 62, 2}, {"Horímetro Acumulado Dif. Traseiro", "Acumulado Dif. Traseiro", 62, 2},
          {"Horímetro Acumulado Dif. Dianteiro", "Acumulado Dif. Dianteiro", 62, 2}, {"Horímetro Acumulado Bomba Hid.", "Acumulado Bomba Hid.", 62, 2},
          {"Horímetro Acumulado Caixa Transf", "Acumulado Caixa Transf.", 62, 2}},
         // each offered field tests its own column, qualified
         {{"Prefixo", "e.PREFIXO"}, {"Situação", "v.[Situação]"}, {"Modelo", "ModeloSM.CODIGO"}, {"Capacidade", "ModeloSM.CAPACIDADE"},
          {"AnoFabricação", "v.[AnoFabricação]"}, {"Local", "LOCAL.LOCAL"}, {"DescLoc", "LOCAL.DESCLOC"}, {"Filial", "LOCAL.FILIAL"},
          {"Grupo", "ModeloSM.Grupo"}},
         false},
        {Membro::Historico, "RelatorioHistoricoSubconjunto", "Relatório Histórico Subconjunto", kHistorico, "CODIGO",
         {{"Equipamento", "Equipamento", 60, 0}, {"Acumulado", "Acumulado", 60, 2}, {"Data", "Data", 64, 1}, {"Pedido", "Pedido", 60, 0},
          {"NF", "NF", 60, 0}, {"OSe", "OSe", 60, 0}, {"Serviço", "DESCRICAO", 120, 0}, {"Histórico", "Histórico", 180, 0},
          {"Operação", "Operação", 70, 0}},
         {},
         false},
        {Membro::Servicos, "ListagemDeServicosEquipamentos", "Listagem De Serviços de Manutenção", kServicos, nullptr,
         {{"Código", "CODIGO", 60, 0}, {"Descrição", "DESCRICAO", 190, 0}, {"Tipo", "TIPO", 80, 0}, {"T. Óleo", "eTrocaDeOleo", 40, 0},
          {"Grupo", "Descrição grupo", 120, 0}, {"Uso", "Uso", 70, 0}, {"Em Subconj.", "ServicoEmSubconjunto", 60, 0},
          {"Tipo", "TipoDeServicoSubconjunto", 70, 0}},
         {},
         true},
        // the model, plan, intervention and compartment head groups of their own
        {Membro::Planos, "ListagemPlanoDeManutencao", "Listagem de planos de Manutenção", kPlanos, "Modelo",
         {{"Periodicidade", "Horas", 70, 0}, {"Serviço", "Servico", 60, 0}, {"", "Descrição do Serviço", 240, 0},
          {"Agregado", "Serviço Agregado", 80, 0}},
         {},
         false},
        {Membro::Planilha, "PlanilhaDePlanosDeIntervencao", "Planilha de planos de intervenção", kPlanilha, nullptr,
         {{"MODELO", "MODELO", 50, 0}, {"DESCRIÇÃO DO MODELO", "DESCRIÇÃO DO MODELO", 100, 0}, {"ANTECIP.", "ANTECIPAÇÃO", 44, 2},
          {"PLANO", "PLANO", 80, 0}, {"COD. DO COMPART.", "CÓDIGO DO COMPARTIMENTO", 56, 0},
          {"DESCRIÇÃO DO COMPARTIMENTO", "DESCRIÇÃO DO COMPARTIMENTO", 100, 0}, {"CÓD, DO SERVIÇO", "CÓDIGO DO SERVIÇO", 56, 0},
          {"DESCRIÇÃO DO SERVIÇO", "DESCRIÇÃO DO SERVIÇO", 120, 0}, {"PERIODICIDADE", "PERIODICIDADE", 56, 0}, {"INTERVENÇÃO", "INTERVENÇÃO", 100, 0}},
         {},
         false},
    };
    return l;
}

// Turns a column name into the report's expression for it: Modelo gives [frpCampos."Modelo"]. The
// prefix has to equal the name under which the preview form registers its dataset. The names carry
// accents, hence fromUtf8.
QString Campo(const char *c) { return QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromUtf8(c)); }

}

// Joins the parts with no separator: "2012", "A" and "X" give "2012AX". A blank year or
// environment counts as one space, so "", "A" and "X" give " AX". The number decides the basic
// plan: when it is null the other parts are not looked at, and a numbered plan with three blank
// parts gives two spaces, not "Básico".
QString NomeDoPlano(const QVariant &numero, const QString &ano, const QString &ambiente, const QString &complemento)
{
    if (numero.isNull())
        return QString::fromUtf8("Básico");
    const auto ouEspaco = [](const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral(" ") : s.trimmed(); };
    return ouEspaco(ano) + ouEspaco(ambiente) + complemento.trimmed();
}

// Here the parts are parted by spaces and it is a blank complement, not a null number, that gives
// "Básico": "2012", "A" and "" give "2012 A Básico". All three blank give just "Básico". A blank
// environment between two filled parts leaves two spaces in the middle, for only the front is
// trimmed.
QString NomeDoPlanoNaPlanilha(const QString &ano, const QString &ambiente, const QString &complemento)
{
    const QString c = complemento.trimmed().isEmpty() ? QString::fromUtf8("Básico") : complemento.trimmed();
    QString r = ano.trimmed() + u' ' + ambiente.trimmed() + u' ' + c;
    // The complement is not blank by now and was trimmed, so the loop stops at its first character
    // at the latest and the result cannot be empty.
    while (r.startsWith(u' '))
        r.remove(0, 1);
    return r;
}

// Finds the row by its member, not by its position, so the rows of the table may stand in any
// order.
const TListagem &Listagem(Membro m)
{
    for (const TListagem &l : Listagens())
        if (l.membro == m)
            return l;
    // A member with no row gets the first one, the useful life listing, so the caller has a valid
    // reference in every case. A new member therefore needs its own row, or it would open as that
    // listing.
    return Listagens().front();
}

}

// Works in a fixed sequence: the dataset and its calculated field, the page and title, the header
// that fits the member, the data band, the footers, and last the hooks. The positions are numbers
// chosen to follow one another down the page, so a taller header has to push topoDosDados down
// too.
TListagemDeSubconjuntosVisualizacao::TListagemDeSubconjuntosVisualizacao(listagens_de_subconjuntos::Membro membro, QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    // The function needs its namespace here: inside this class the bare name Listagem is the
    // dataset.
    const listagens_de_subconjuntos::TListagem &d = listagens_de_subconjuntos::Listagem(membro);
    setObjectName(QLatin1String(d.nome) + QStringLiteral("Visualizacao"));
    // The statement goes in with its marks unfilled; the option form sets it again with the
    // conditions before a filtered run.
    intervencoes::PrepararConsulta(Listagem, QString::fromUtf8(d.sql));
    if (membro == listagens_de_subconjuntos::Membro::Planos || membro == listagens_de_subconjuntos::Membro::Planilha) {
        // The two spellings match their users: "Plano" is the group's condition and sort key of
        // the plans, "PLANO" the column of the spreadsheet.
        const QString nome = membro == listagens_de_subconjuntos::Membro::Planos ? QStringLiteral("Plano") : QStringLiteral("PLANO");
        Listagem.addField(nome, db::FieldType::String, 60).setKind(db::FieldKind::Calculated);
        // The member and the field name are captured by value, for the handler runs long after the
        // constructor has returned. The plan number is read in the first branch alone, because the
        // spreadsheet's statement has no such column.
        Listagem.onCalcFields.set([membro, nome](db::Dataset &q) {
            const QString ano = q.fieldByName(QStringLiteral("Ano do plano")).asString(), ambiente = q.fieldByName(QStringLiteral("Ambiente do plano")).asString(),
                          complemento = q.fieldByName(QStringLiteral("Complemento do plano")).asString();
            q.fieldByName(nome).setValue(membro == listagens_de_subconjuntos::Membro::Planos
                                             ? listagens_de_subconjuntos::NomeDoPlano(q.fieldByName(QString::fromUtf8("Número do plano")).value(), ano, ambiente, complemento)
                                             : listagens_de_subconjuntos::NomeDoPlanoNaPlanilha(ano, ambiente, complemento));
        });
    }
    // The name is freed before it is given to this form's own dataset, so that the expressions
    // made by Campo read from Listagem.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Listagem);
    Consultas << &Listagem;
    // The widths of the columns have to fit in this. The spreadsheet uses it up: its ten columns
    // add to 762 and the nine gaps of 2 between them to 18, which is 780. A wider column there
    // needs a narrower neighbour.
    const double largura = 780;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape, QString::fromUtf8(d.titulo), largura);
    if (membro == listagens_de_subconjuntos::Membro::Planilha) {
        // the spreadsheet's own title band: its title, the filter and the day it was printed
        if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
            // The band ends at 66, clear of the captions' band at 70. Inside it the filter's text
            // runs from 18 to 44 and is 620 wide, which leaves 10 before the print date at 630.
            t->setBounds(QRectF(0, 20, largura, 46));
            if (auto *m = dynamic_cast<report::Memo *>(t->findObject(QStringLiteral("memTitulo"))))
                m->setText(QString::fromUtf8("Planilha de Planos de Intervenção"));
            t->addMemo(QStringLiteral("memFiltro"), QRectF(0, 18, largura - 160, 26), QStringLiteral("Filtro: [Filtro]")).setWordWrap(true);
            t->addMemo(QStringLiteral("memImpresso"), QRectF(largura - 150, 18, 150, 12), QStringLiteral("Impresso em: [Date]"))
                .setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    } else
        modelos::OpcoesNoTitulo(pagina, largura, 46, 26);
    using listagens_de_subconjuntos::Campo;
    // The bold is set on a copy of the memo's own font, so family and size stay as they were.
    const auto negrito = [](report::Memo &m) {
        QFont f = m.font();
        f.setBold(true);
        m.setFont(f);
    };
    // The band that will carry the column captions. Each branch below has to set it, and where
    // groups are nested it is the innermost one that has a height for them, so the captions stand
    // next to the rows.
    report::Band *cabecalho = nullptr;
    // The first is the data band's place on the page, the second the captions' place inside the
    // header. These defaults suit a header at 70 with a height of 30: the captions take 16 to 28,
    // the header ends at 100 and the rows start at 104.
    double topoDosDados = 104, topoDasColunas = 16;
    if (membro == listagens_de_subconjuntos::Membro::Planos) {
        // model, plan, intervention and compartment, each group inside the one before
        const struct {
            const char *banda, *memo, *condicao, *texto;
        } grupos[] = {
            {"bndGrupo", "GrpModelo", "Modelo", "Modelo: [frpCampos.\"Modelo\"] - [frpCampos.\"Descrição do Modelo\"]"},
            {"bndPlano", "GrpPlano", "Plano", "Plano: [frpCampos.\"Plano\"]"},
            {"bndIntervencao", "GrpIntervencao", "Descrição da Intervenção", "Intervenção: [frpCampos.\"Descrição da Intervenção\"]"},
            {"bndCompartimento", "GrpCompartimento", "Descrição do Compartimento",
             "Compartimento: [frpCampos.\"Compartimento\"] - [frpCampos.\"Descrição do Compartimento\"]"},
        };
        // Traced through the loop, the headers start at 70, 86, 102 and 118 and are indented by 0,
        // 12, 24 and 36. The last is 30 high, to hold the captions as well, and leaves topo at 150
        // for the rows.
        double topo = 70, recuo = 0;
        for (const auto &g : grupos) {
            // Compares addresses, so the loop has to run by reference. The index is that of the
            // last entry; with another group added it has to move along.
            const bool ultimo = &g == &grupos[3];
            cabecalho = &pagina.addBand(report::BandType::GroupHeader, QLatin1String(g.banda), QRectF(0, topo, largura, ultimo ? 30 : 14));
            cabecalho->setCondition(Campo(g.condicao));
            report::Memo &m = cabecalho->addMemo(QLatin1String(g.memo), QRectF(recuo, 1, largura - recuo, 12), QString::fromUtf8(g.texto));
            negrito(m);
            topo += ultimo ? 32 : 16;
            recuo += 12;
        }
        topoDosDados = topo;
    } else if (membro == listagens_de_subconjuntos::Membro::Historico) {
        // the unit's record in a shaded block, then the captions of its history
        cabecalho = &pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, 70, largura, 78));
        cabecalho->setCondition(Campo(d.grupo));
        // The shade covers 60 of the band's 78, enough for the four lines of the block, the last
        // of which ends at 56. The captions go into the unshaded rest, at 64.
        report::Shape &fundo = cabecalho->addShape(QStringLiteral("shpBloco"), QRectF(0, 0, largura, 60));
        fundo.setFillColor(QColor(0xD8, 0xD8, 0xD8));
        fundo.setPenWidth(0);
        // Each entry gives its corner and the width of its value. The label takes 68 from x + 2
        // and the value starts at x + 72: for "Observacao", at 240, the label runs from 242 to 310
        // and the value from 312 to 752, inside the page's 780.
        const struct {
            const char *nome, *rotulo, *texto;
            double x, y, largura;
        } bloco[] = {
            {"Codigo", "Código:", "[frpCampos.\"CODIGO\"]", 0, 2, 130},
            {"Compartimento", "Compartimento:", "[frpCampos.\"COMPARTIMENTO\"] - [frpCampos.\"Descrição compartimento\"]", 240, 2, 200},
            {"Serie", "Nº de Série:", "[frpCampos.\"SERIE\"]", 540, 2, 150},
            {"Modelo", "Modelo:", "[frpCampos.\"MODELO\"] - [frpCampos.\"Descrição modelo\"]", 0, 16, 170},
            {"Situacao", "Situação:", "[frpCampos.\"Situação do subconjunto\"]", 240, 16, 200},
            {"Unidade", "Unidade:", "[frpCampos.\"Unidade\"]", 540, 16, 150},
            {"Acumulado", "Acumulado:", "[frpCampos.\"MARCACUM\"]", 0, 30, 130},
            {"Durabilidade", "Durabilidade:", "[frpCampos.\"ParametroDurabilidade\"]", 240, 30, 200},
            {"ServicoPreventivo", "Serviço preventivo:", "[frpCampos.\"ServicoPreventivo\"] - [frpCampos.\"Descrição serviço preventivo\"]", 540, 30, 150},
            {"Local", "Local:", "[frpCampos.\"Local\"] - [frpCampos.\"Descrição Local\"]", 0, 44, 170},
            {"Observacao", "Observação:", "[frpCampos.\"OBS\"]", 240, 44, 440},
        };
        for (const auto &b : bloco) {
            report::Memo &r = cabecalho->addMemo(QStringLiteral("Rot") + QLatin1String(b.nome), QRectF(b.x + 2, b.y, 68, 12), QString::fromUtf8(b.rotulo));
            negrito(r);
            report::Memo &v = cabecalho->addMemo(QStringLiteral("Grp") + QLatin1String(b.nome), QRectF(b.x + 72, b.y, b.largura, 12), QString::fromUtf8(b.texto));
            // The meter is the one number of the block that gets two decimals; the others print as
            // they come.
            if (QLatin1String(b.nome) == u"Acumulado")
                v.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.00")));
        }
        topoDasColunas = 64;
        // The header ends at 70 + 78 = 148, so the rows start just under it.
        topoDosDados = 152;
    } else if (membro == listagens_de_subconjuntos::Membro::VidaUtil) {
        // the model's group (no header of its own), the model and the equipment
        report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupoDeModelos"), QRectF(0, 66, largura, 1));
        // This band has a height of 1 and no text. It is there to open the outermost group, so
        // that a change of group can be closed by its own line in the footers.
        grupo.setCondition(Campo("Grupo"));
        cabecalho = &pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, 68, largura, 44));
        cabecalho->setCondition(Campo("Modelo"));
        negrito(cabecalho->addMemo(QStringLiteral("GrpModelo"), QRectF(0, 1, largura, 12),
                                   QString::fromUtf8("Modelo de equipamentos: ") + Campo("Modelo") + QStringLiteral(" - ") + Campo("Descrição modelo")));
        negrito(cabecalho->addMemo(QStringLiteral("RotEquipamento"), QRectF(0, 15, 280, 12), QStringLiteral("Equipamento")));
        // Stands at 286 because the subassembly's columns start there: the six columns of the
        // equipment are 60, 34, 40, 30, 60 and 50 wide, 274 in all, and have six gaps of 2. A
        // change to one of those widths has to move this caption.
        negrito(cabecalho->addMemo(QStringLiteral("RotSubconjuntos"), QRectF(286, 15, 300, 12), QStringLiteral("Subconjuntos")));
        report::Band &equipamento = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndEquipamento"), QRectF(0, 114, largura, 1));
        // Another band without text. Besides opening the equipment's group, it makes the hook
        // forget the previous equipment, as each group header does.
        equipamento.setCondition(Campo("Equipamento"));
        topoDasColunas = 29;
        topoDosDados = 118;
    } else if (d.grupo) {
        cabecalho = &pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, 70, largura, 30));
        // The group opens on the description, which is also the first key of the statement's
        // order; the code is just printed beside it.
        cabecalho->setCondition(listagens_de_subconjuntos::Campo(d.grupo));
        // the fixed useful life's group by its code and description, again on every page
        const bool porGrupo = membro == listagens_de_subconjuntos::Membro::VidaUtilFixo;
        if (porGrupo)
            cabecalho->setRepeatOnEveryPage(true);
        report::Memo &g = cabecalho->addMemo(QStringLiteral("GrpTitulo"), QRectF(0, 0, largura, 12),
                                             porGrupo ? QStringLiteral("Grupo: ") + Campo("Código do grupo") + QStringLiteral(" - ") + Campo("Grupo")
                                                      : listagens_de_subconjuntos::Campo(d.grupo));
        QFont f = g.font();
        f.setBold(true);
        g.setFont(f);
    } else {
        // A listing without a group still needs a band for its captions, and this one heads the
        // whole run of rows, again on each page.
        cabecalho = &pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 70, largura, 30));
        cabecalho->setRepeatOnEveryPage(true);
    }
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, topoDosDados, largura, 12));
    dados.setDataset(QStringLiteral("frpCampos"));
    // The height of 12 is a minimum: the memos wrap and stretch, and the band has to grow with
    // them or a long text would not have room.
    dados.setStretch(true);
    double x = 0;
    int i = 0;
    // Keeps where each column landed, so that the averages can be set right under their columns
    // further down.
    std::vector<std::pair<const listagens_de_subconjuntos::TColunaImpressa *, double>> posicoes;
    for (const auto &c : d.colunas) {
        posicoes.emplace_back(&c, x);
        // Object names take the plain letters alone, so accents, spaces and dots drop out:
        // "Descrição do Serviço" gives "DescriodoServio". The running index keeps two captions
        // apart even if their fields shrink to the same letters.
        const QString nome = QStringLiteral("%1%2").arg(QString::fromUtf8(c.campo).remove(QRegularExpression(QStringLiteral("[^A-Za-z]")))).arg(i++);
        report::Memo &t = cabecalho->addMemo(QStringLiteral("Cab") + nome, QRectF(x, topoDasColunas, c.largura, 12), QString::fromUtf8(c.titulo));
        QFont f = t.font();
        f.setBold(true);
        t.setFont(f);
        // The name is made the same way but without the index, because the hook that blanks
        // repeated cells looks for it by its whole text, such as "DetDescriodoServio".
        report::Memo &m = dados.addMemo(QStringLiteral("Det") + QString::fromUtf8(c.campo).remove(QRegularExpression(QStringLiteral("[^A-Za-z]"))),
                                        QRectF(x, 0, c.largura, 12), listagens_de_subconjuntos::Campo(c.campo));
        if (c.formato == 1)
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
        else if (c.formato == 2) {
            m.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.00")));
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        m.setWordWrap(true);
        m.setStretch(true);
        // The gap of 2 is part of the step: the plans' columns of 70, 60, 240 and 80 start at 0,
        // 72, 134 and 376.
        x += c.largura + 2;
    }
    if (membro == listagens_de_subconjuntos::Membro::VidaUtilFixo) {
        // the averages of the life, the meter and the six compartments, per group and in all
        report::Band &rodape = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndMediaDoGrupo"), QRectF(0, 120, largura, 16));
        // Holds the same averages as the group's footer, once at the end of the report and over
        // all rows.
        report::Band &sumario = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndMediaGeral"), QRectF(0, 140, largura, 16));
        rodape.addMemo(QStringLiteral("CabMediaDoGrupo"), QRectF(0, 2, 180, 12),
                       QString::fromUtf8("Média do grupo ") + listagens_de_subconjuntos::Campo("Grupo"));
        sumario.addMemo(QStringLiteral("CabMediaGeral"), QRectF(0, 2, 180, 12), QString::fromUtf8("Média geral"));
        // Turns true at "Vida" and stays so, which means that column and all after it are
        // averaged. A column of text therefore has to come before it in the table. The four
        // columns in front take 190 with their gaps, which leaves room for the label of 180.
        bool media = false;
        for (const auto &[c, px] : posicoes) {
            media = media || QLatin1String(c->campo) == u"Vida";
            if (!media)
                continue;
            const QString nome = QString::fromUtf8(c->campo).remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
            // For the life this gives [AVG([frpCampos."Vida"])]. Both bands take the same
            // expression; the band it stands in decides which rows count.
            const QString expressao = QStringLiteral("[AVG(") + listagens_de_subconjuntos::Campo(c->campo) + QStringLiteral(")]");
            // The prefix differs by band, so the two memos of one column have different names.
            for (report::Band *b : {&rodape, &sumario}) {
                report::Memo &m = b->addMemo((b == &rodape ? QStringLiteral("Med") : QStringLiteral("Ger")) + nome, QRectF(px, 2, c->largura, 12), expressao);
                m.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.00")));
                m.setAlignment(Qt::AlignRight | Qt::AlignTop);
            }
        }
    }
    if (membro == listagens_de_subconjuntos::Membro::Servicos) {
        // the activities under their service, only when there is a text
        report::Band &detalhe = pagina.addBand(report::BandType::Child, QStringLiteral("bndDetalhamento"), QRectF(0, 120, largura, 12));
        // Ties the band to the data band by name, so it follows each service. Whether it prints is
        // decided row by row in the beforeBand hook, which knows it by this name.
        dados.setChildBand(detalhe.name());
        detalhe.setStretch(true);
        detalhe.addMemo(QStringLiteral("DetDetalhamento"), QRectF(0, 0, largura, 12),
                        QString::fromUtf8("Detalhamento das atividades: ") + listagens_de_subconjuntos::Campo("Detalhamento"))
            .setStretch(true);
    }
    if (membro == listagens_de_subconjuntos::Membro::Historico) {
        // The hook drops this band for a unit with a single row, so the line closes just those
        // groups that printed two rows or more.
        report::Band &fecho = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndFimDoGrupo"), QRectF(0, 170, largura, 6));
        fecho.addLine(QStringLiteral("linFimDoGrupo"), QRectF(0, 2, largura, 0));
    }
    if (membro == listagens_de_subconjuntos::Membro::VidaUtil) {
        // a line closes the equipment, the model and the group
        double topo = 140;
        // The footers come innermost first, the reverse of the headers.
        for (const char *nome : {"linFimDoEquipamento", "linFimDoModelo", "linFimDoGrupoDeModelos"}) {
            // Swaps the prefix: "linFimDoModelo" gives "bndFimDoModelo". None of the three becomes
            // "bndFimDoGrupo", so the hook's rule about a single row does not touch them.
            report::Band &fecho = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bnd") + QLatin1String(nome).mid(3), QRectF(0, topo, largura, 4));
            fecho.addLine(QLatin1String(nome), QRectF(0, 2, largura, 0));
            topo += 6;
        }
    }
    // The statement orders by the plan's number, but the group opens on the calculated name, which
    // the server does not know. Sorting the loaded rows by that name keeps equal names together in
    // one group. The first four keys are the four group fields in their order; the hours and the
    // service then keep the lines of one item next to each other.
    if (membro == listagens_de_subconjuntos::Membro::Planos)
        Listagem.setSort(QString::fromUtf8("Modelo, Plano, Descrição da Intervenção, Descrição do Compartimento, Horas, Descrição do Serviço"));
    // The state belongs to the form and outlives a run, so each run has to start it afresh;
    // otherwise the first row could be taken for a repeat of the last one printed before.
    Relatorio.hooks().beginReport = [this](report::Run &) {
        linhasDoGrupo_ = 0;
        servicoAnterior_.reset();
        servicoRepetido_ = false;
    };
    Relatorio.hooks().beforeBand = [this, membro](report::Run &, report::Band &banda, bool &imprimir) {
        const QString nome = banda.name();
        // Any group header, of whatever level, ends the comparison, so the first row under it
        // prints in full even when its service or equipment equals that of the row above. With
        // nothing remembered, no key is equal, not even an empty one.
        if (banda.type() == report::BandType::GroupHeader) {
            linhasDoGrupo_ = 0;
            servicoAnterior_.reset();
        } else if (nome == u"bndDados" && imprimir) {
            // Counts the rows that really print, since a row already refused does not reach this
            // point.
            ++linhasDoGrupo_;
            // the service's text once over the lines of its joint services; the equipment's
            // columns once over its subassemblies
            QString chave;
            // The line break between the two parts keeps different pairs apart: "1" with "23" and
            // "12" with "3" would both give "123" without it.
            if (membro == listagens_de_subconjuntos::Membro::Planos)
                chave = Listagem.fieldByName(QStringLiteral("Servico")).asString() + u'\n' + Listagem.fieldByName(QStringLiteral("Horas")).asString();
            else if (membro == listagens_de_subconjuntos::Membro::VidaUtil)
                chave = Listagem.fieldByName(QStringLiteral("Equipamento")).asString();
            else
                return;
            // The comparison has to come before the new key is stored, or each row would look like
            // a repeat of itself. The listings without a key have returned by now, so for them the
            // flag stays false from the start of the run.
            servicoRepetido_ = servicoAnterior_ == chave;
            servicoAnterior_ = chave;
        } else if (nome == u"bndDetalhamento")
            imprimir = imprimir && !Listagem.fieldByName(QStringLiteral("Detalhamento")).asString().trimmed().isEmpty();
        else if (nome == u"bndFimDoGrupo")
            imprimir = imprimir && linhasDoGrupo_ > 1;
    };
    // These have to be the exact names the loop over the columns gave to the data memos, with the
    // accented letters gone. The hours and the joint service are left out on purpose of the key:
    // they print on each line.
    QStringList repetidos;
    if (membro == listagens_de_subconjuntos::Membro::Planos)
        repetidos = QStringList{QStringLiteral("DetServico"), QStringLiteral("DetDescriodoServio")};
    else if (membro == listagens_de_subconjuntos::Membro::VidaUtil)
        repetidos = QStringList{QStringLiteral("DetEquipamento"), QStringLiteral("DetAno"), QStringLiteral("DetLocal"), QStringLiteral("DetVida"),
                                QStringLiteral("DetAcumulado"), QStringLiteral("DetCapacidade")};
    // The text is emptied and the memo stays, so the other cells keep their places. The flag still
    // holds the last row's answer while headers and footers print; the list of names confines its
    // effect to the data band.
    if (!repetidos.isEmpty())
        Relatorio.hooks().memoValue = [this, repetidos](report::Run &, report::Memo &memo, QString &texto) {
            if (servicoRepetido_ && repetidos.contains(memo.name()))
                texto.clear();
        };
}

// The sequence matters: Campos is opened and the check box is made and registered before
// Inicializar, the column map is laid over CamposDoFiltro after it, and the saved choices are
// restored at the end.
TListagemDeSubconjuntos::TListagemDeSubconjuntos(listagens_de_subconjuntos::Membro membro, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Descricao(listagens_de_subconjuntos::Listagem(membro))
{
    setObjectName(QLatin1String(Descricao.nome));
    setWindowTitle(QString::fromUtf8(Descricao.titulo));
    // Without the data module there is no connection; the form is still built, but Campos stays
    // closed.
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        if (Descricao.filtro.empty()) {
            // the filter's fields: the outer select's columns, no rows
            Campos.setSql(intervencoes::PreencherMarcas(QString::fromUtf8(Descricao.sql), {{QStringLiteral("/*where*/"), QStringLiteral("where 1=0")}}));
        } else {
            // With a map the select list is built anew from it, each column under its label:
            // e.PREFIXO as [Prefixo], LOCAL.DESCLOC as [DescLoc] and so on.
            QStringList colunas;
            for (const auto &c : Descricao.filtro)
                colunas << QString::fromUtf8(c.coluna) + QStringLiteral(" as [") + QString::fromUtf8(c.rotulo) + u']';
            QString sql = QString::fromUtf8(Descricao.sql);
            // Keeps the statement from its first " from " on and puts the new list in front. The
            // search is for lower case with a space on both sides, so no column expression before
            // the real clause may contain that text.
            sql = QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + sql.mid(sql.indexOf(QStringLiteral(" from ")));
            Campos.setSql(intervencoes::PreencherMarcas(sql, {{QStringLiteral("/*where*/"), QStringLiteral("where 1=0")}}));
        }
        // The parameter needs some value before the query can open, and as the query is there for
        // its columns the year itself has no effect. When the select list was replaced above, the
        // parameter went with it and find returns null.
        if (db::Param *p = Campos.params().find(QStringLiteral("AnoAtual")))
            p->setValue(2000);
        Campos.open();
    }
    // For the other members cbxPrincipais stays null, and the methods below take that as the sign
    // that the option does not exist.
    if (membro == listagens_de_subconjuntos::Membro::VidaUtil) {
        cbxPrincipais = new QCheckBox(QStringLiteral("Apenas compartimentos principais"), pgnOpcoes);
        cbxPrincipais->setObjectName(QStringLiteral("cbxPrincipais"));
        if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
            grade->addWidget(cbxPrincipais, 4, 0, 1, 2);
        // The choice is kept as "S" or "N"; when it is read back, any text but "S" clears the box.
        Memoria.addText(QStringLiteral("cbxPrincipais.Checked"), [this] { return cbxPrincipais->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); },
                        [this](const QString &s) { cbxPrincipais->setChecked(s == u"S"); });
    }
    Inicializar();
    // the column map: each offered field tests its own column, never a name found in the text
    for (TInfoCampoFiltro &f : CamposDoFiltro)
        for (const auto &c : Descricao.filtro)
            if (f.Nome.compare(QString::fromUtf8(c.rotulo), Qt::CaseInsensitive) == 0)
                f.NomeCompleto = QString::fromUtf8(c.coluna);
    // These statements end in an order their groups depend on, so the operator gets no list to
    // choose from. The listing of services has no order of its own and keeps it.
    if (!Descricao.ordemLivre) {
        clbCampos->hide();
        lblOrdem->hide();
    }
    RestaurarMemorias();
}

// The check box is the one option described here, and both of its states give a sentence; a
// listing without it leaves the text to the base class.
QString TListagemDeSubconjuntos::DescricaoDasOpcoes()
{
    if (!cbxPrincipais)
        return TRelatorioFrp::DescricaoDasOpcoes();
    return cbxPrincipais->isChecked() ? QStringLiteral("Mostrando apenas os subconjuntos principais") : QStringLiteral("Mostrando todos os subconjuntos");
}

// The preview takes the member from the same row as this form, so the statement set here and the
// layout built there belong together.
TVisualizacaoDeRelatorio *TListagemDeSubconjuntos::CriarTelaDeVisualizacao()
{
    return new TListagemDeSubconjuntosVisualizacao(Descricao.membro, ui::mainWindow());
}

// Starts from the table's text at each call, so conditions of an earlier run do not pile up. The
// values gathered here are bound in PassarParametros, which therefore has to come after.
void TListagemDeSubconjuntos::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TListagemDeSubconjuntosVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    QString sql = QString::fromUtf8(Descricao.sql);
    if (cbxPrincipais && cbxPrincipais->isChecked()) {
        QStringList principais;
        for (const char *c : listagens_de_subconjuntos::kCompartimentosPrincipais)
            principais << QStringLiteral("'%1'").arg(QLatin1String(c));
        // Gives where c.CODIGO in ('MOTOR','TRANSMIS','DIFTRASEI','DIFD','BOMBHIDRA'). The codes
        // are constants of this program, so they are quoted straight into the text instead of
        // going in as parameters.
        sql = intervencoes::PreencherMarcas(sql, {{QStringLiteral("/*principais*/"), QStringLiteral("where c.CODIGO in (") + principais.join(u',') + u')'}});
    }
    QStringList condicoes;
    // Splits the operator's filter in two: the conditions go into the text now, their values wait
    // in valoresDoFiltro_.
    intervencoes::CondicaoDoFiltro(*this, condicoes, valoresDoFiltro_);
    db::Dataset &q = tela->Listagem;
    // Closed before its statement is replaced, so no rows of the previous filter remain open under
    // the new text.
    q.close();
    q.setSql(intervencoes::AplicarNaMarca(sql, condicoes, QStringLiteral(" where ")));
}

void TListagemDeSubconjuntos::PassarParametros()
{
    auto *tela = qobject_cast<TListagemDeSubconjuntosVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    db::Dataset &q = tela->Listagem;
    // The two useful life statements have this parameter; for the others find gives null and the
    // step is skipped. The year is the server's, so all stations print the same Vida, and the
    // local clock serves just when there is no data module. With 2020 here, equipment of 2015
    // shows 5.
    if (db::Param *p = q.params().find(QStringLiteral("AnoAtual")))
        p->setValue((ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate()).year());
    // The condition's text is left empty because it already stands in the statement; what is
    // passed on is the values.
    if (!valoresDoFiltro_.isEmpty())
        PassarValoresDoFiltro(q, TCondicaoParametrizada{QString(), valoresDoFiltro_});
}

// This and the openers below differ in the member alone. The solicitante is moved into the form,
// so the caller's pointer is empty afterwards; left out, it is a null pointer.
void AbrirRelatorioVidaUtilSubconjuntos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeSubconjuntos(listagens_de_subconjuntos::Membro::VidaUtil, ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioVidaUtilSubconjuntosFixo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeSubconjuntos(listagens_de_subconjuntos::Membro::VidaUtilFixo, ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioHistoricoSubconjunto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeSubconjuntos(listagens_de_subconjuntos::Membro::Historico, ui::mainWindow(), std::move(solicitante)));
}

void AbrirListagemPlanoDeManutencao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeSubconjuntos(listagens_de_subconjuntos::Membro::Planos, ui::mainWindow(), std::move(solicitante)));
}

void AbrirPlanilhaDePlanosDeIntervencao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeSubconjuntos(listagens_de_subconjuntos::Membro::Planilha, ui::mainWindow(), std::move(solicitante)));
}

// The one opener whose form shows the list of order fields, because its row of the table has
// ordemLivre set.
void AbrirListagemDeServicosEquipamentos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeSubconjuntos(listagens_de_subconjuntos::Membro::Servicos, ui::mainWindow(), std::move(solicitante)));
}

/*
 * Builds two reports on corrective orders, one listing interventions and one listing orders by
 * equipment, each with an options window and a viewer that owns the query and page. The statements
 * are templates with marks written as SQL comments; the options window replaces the marks with
 * conditions on named parameters, then binds the values. The interventions report does this in two
 * steps, AplicarFiltroNaQueryPrincipal and then PassarParametros, which needs the parameters of
 * the first; the equipment report does both in PassarParametros. The helpers in the corretivas
 * namespace give both windows the same fields, checks and page layout.
 */
#include "fleet/relatorios/corretivas/IntervencoesCorretivas.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "fleet/os/OrdemDeServico.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "fleet/relatorios/CamposDaListagem.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QListWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace corretivas {

// The position is the meaning: the windows test the index of the list filled from here, where 0
// sets no condition, 1 asks for pending and 2 for done. Reordering the texts would change what the
// statements select.
const char *const kSituacoes[3] = {"Todas", "Pendentes", "Realizadas"};

namespace {

// The columns every branch of the interventions statement shares; %1 the order, %2 the
// subassembly code and %3 its compartment.
const char *const kColunasDoRamo =
    "  select distinct %1 as Ordem,\n"
    // a blank compartment is none, as the totals and the statistics read it
    "   case when nullif(i.COMPARTIMENTO, '') is not null and i.SUBCONJUNTO is null and i.NovoSubconjunto is null then 'Compartimento'\n"
    "    when nullif(i.COMPARTIMENTO, '') is null and (i.SUBCONJUNTO is not null or i.NovoSubconjunto is not null) then 'Subconjunto'\n"
    "    when nullif(i.COMPARTIMENTO, '') is null and i.SUBCONJUNTO is null and i.NovoSubconjunto is null then 'Normal' end as TipoOS,\n"
    "   o.SUBTIPO as Subtipo, coalesce(i.ItemImpeditivo, 'N') as Impeditivo, o.EQUIPAMENTO as Equipamento,\n"
    // the codes bound to their dictionary entries, for the filter's look-ups
    "   %2 as SubConjunto/*DD=SUBCONJSM.CODIGO*/, %3 as [Tipo subconjunto]/*DD=COMPARTSM.CODIGO*/,\n"
    "   i.CODSERVICO as [Serviço], TABSER.DESCRICAO as Descricao, i.SERVICO as [Observação], i.[ServiçoExecutado] as servicoExecutado,\n"
    "   coalesce(i.DATAPREV, o.DATASOLIC) as [Solicitação], i.DATAPREV as [Previsão],\n"
    "   dbo.ObterAcumuladoVeiculoNaData(Equipamentos.[Veículo], i.DATAPREV) as [Marcação Prevista],\n"
    "   i.DATAREAL as [Realização], i.MARCREAL as [Marcação Realizada], o.CODOS as OS,\n"
    "   o.[Local] as Local, LOCAL.FILIAL as Filial, Equipamentos.grupo as Grupo, i.TIPO as Tipo, o.TIPOSV as TipoSV\n"
    "  from OSINTERNASM o inner join ITOSINTERNASM i on i.NUMOS = o.NUMOS\n"
    "  inner join Equipamentos on Equipamentos.Prefixo = o.EQUIPAMENTO\n"
    "  left join LOCAL on LOCAL.LOCAL = o.[Local]\n"
    "  left join TABSER on TABSER.CODIGO = i.CODSERVICO\n";

// A line without a planned date falls in the period by its order's request.
const char *const kPeriodoDoRamo =
    "  and coalesce(i.DATAPREV, o.DATASOLIC) >= :DataIni and coalesce(i.DATAPREV, o.DATASOLIC) < :DataFim\n"
    "  /*filial*/\n  /*local*/\n  /*grupo*/\n";

// Puts one branch of the union together: shared columns, its own join, its own condition, then the
// period. The condition can't be empty, because the period text begins with "and". Each branch
// ends with its own copy of the filial, local and grupo marks, so those filters act inside the
// branches and not on the finished union.
QString Ramo(const char *ordem, const char *subconjunto, const char *compartimento, const char *juncao, const char *condicao)
{
    return QString::fromUtf8(kColunasDoRamo).arg(QLatin1String(ordem), QLatin1String(subconjunto), QLatin1String(compartimento))
           + QLatin1String(juncao) + QStringLiteral("  where ") + QLatin1String(condicao) + u'\n' + QString::fromUtf8(kPeriodoDoRamo);
}

QString Dia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Defines the one-row table that carries the title and filter texts to the page. The field names
// are the ones MontarPagina prints, and their order is the one PreencherParametros writes by
// position.
void PrepararParametros(db::Dataset &p)
{
    p.setLocal(true);
    p.addField(QString::fromUtf8("Título"), db::FieldType::String, 1000);
    p.addField(QStringLiteral("Filtro"), db::FieldType::String, 1000);
}

// Writes the single row the title band prints. Field 0 is the title and field 1 the filter,
// following the order in PrepararParametros, and the cursor is left on that row for the report.
void PreencherParametros(db::Dataset &p, const QString &titulo, const QString &filtro)
{
    p.close();
    p.open();
    p.append();
    p.field(0).setValue(titulo);
    p.field(1).setValue(filtro);
    p.post();
    p.first();
}

// The description list over `sql` (description, code) with an empty first row; the values given
// are bound by name.
void PreencherLista(QComboBox *lista, const QString &sql, const QVariantMap &valores = {})
{
    // Refilling changes the current row, and the signal for it would reach the handler in
    // CodigoEDescricao, which rewrites the code edit when the list has the focus.
    const QSignalBlocker calado(lista);
    const QString atual = lista->currentData().toString();
    PreencherDescricoes(lista, sql, valores);
    // The previous choice is looked up again by its code, ignoring case, since its row may have
    // moved. A code no longer in the list, or none before, falls back to row 0, the empty one.
    const int i = atual.isEmpty() ? -1 : lista->findData(atual, Qt::UserRole, Qt::MatchFixedString);
    lista->setCurrentIndex(i < 0 ? 0 : i);
}

// Moves the list to the row of the typed code with its signals blocked, so following the code
// doesn't write back into the code edit.
void Selecionar(const TCodigoEDescricao &par)
{
    const QSignalBlocker calado(par.Descricao);
    SelecionarDescricao(par);
}

// A code edit with its description list: the code leads while it has the focus (or neither
// has), the list while it has.
TCodigoEDescricao CodigoEDescricao(TRelatorioFrp &janela, QGridLayout *caixa, int linha, const QString &rotulo, const char *codigo, const char *lista,
                                   const char *consulta, int tamanho)
{
    const TCodigoEDescricao par = MontarCodigoEDescricao(caixa->parentWidget(), caixa, linha, rotulo, codigo, lista, consulta, tamanho);
    // When the operator picks from the list, the list handler sets the code, which fires this
    // signal in turn; the focus test stops it there. With the focus elsewhere, as when a stored
    // value is restored, the list follows the code.
    QObject::connect(par.Codigo, &QLineEdit::textChanged, &janela, [par] {
        if (!par.Codigo->hasFocus() && par.Descricao->hasFocus())
            return;
        Selecionar(par);
    });
    // Reacts just to the operator's own choice in the list. Row 0 is the empty row and -1 means no
    // row, so both clear the code; any other row gives the code kept in its item data.
    QObject::connect(par.Descricao, &QComboBox::currentIndexChanged, &janela, [par](int i) {
        if (!par.Descricao->hasFocus())
            return;
        par.Codigo->setText(i <= 0 ? QString() : par.Descricao->itemData(i).toString());
    });
    QLineEdit *e = par.Codigo;
    // Just the code is stored, under a key such as "edtFilial.Text". Restoring it goes through
    // setText, so the textChanged handler above brings the list to the same entry.
    janela.Memoria.addText(QLatin1String(codigo) + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &s) { e->setText(s); });
    return par;
}

// Makes a date field that starts on the server's date when the data module exists and on this
// machine's date otherwise, and has its value remembered by the window.
QDateEdit *Data(TRelatorioFrp &janela, QWidget *pai, const char *nome)
{
    QDateEdit *d = modelos::CampoDeData(pai, QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    // Stored in ISO form, apart from the dd/MM/yyyy shown, so the display format can change
    // without spoiling stored values. Text that doesn't parse as a valid date leaves the field as
    // it was.
    janela.Memoria.addText(QLatin1String(nome) + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &s) {
        if (const QDate v = QDate::fromString(s, Qt::ISODate); v.isValid())
            d->setDate(v);
    });
    return d;
}

// Fills the list in the order of kSituacoes, so its index can be tested directly. The choice isn't
// registered in Memoria here; the equipment report registers it in its own constructor.
QComboBox *Imprimir(QWidget *pai, QGridLayout *caixa, int linha)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("edtImprimir"));
    for (const char *s : corretivas::kSituacoes)
        c->addItem(QString::fromUtf8(s));
    auto *l = new QLabel(QString::fromUtf8("Imprimir intervenções"), pai);
    l->setBuddy(c);
    caixa->addWidget(l, linha, 0);
    caixa->addWidget(c, linha, 1, 1, 2);
    return c;
}

// The layout is made without a parent, and the caller must add it to the grid, which then takes
// ownership of it.
QHBoxLayout *Periodo(QWidget *pai, QDateEdit *ini, QDateEdit *fim)
{
    auto *p = new QHBoxLayout;
    p->addWidget(new QLabel(QString::fromUtf8("Período de solicitação:"), pai));
    p->addWidget(new QLabel(QStringLiteral("de:"), pai));
    p->addWidget(ini);
    p->addWidget(new QLabel(QString::fromUtf8("até"), pai));
    p->addWidget(fim);
    return p;
}

// Stores each box as "S" or "N" under its object name, for example "cbxNormal.Checked"; any other
// text restores as unticked. Restoring a box fires its toggled signal, so a parent restored as
// unticked also clears and disables what depends on it.
void GuardarCaixas(TRelatorioFrp &janela, const TCaixasDosTiposCorretivos &t)
{
    for (QCheckBox *c : {t.cbxNormal, t.cbxPreuso, t.cbxImpeditivas, t.cbxCompartimento, t.cbxPreditivas, t.cbxSubconjunto})
        janela.Memoria.addText(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); },
                               [c](const QString &s) { c->setChecked(s == u"S"); });
}

// "Imprimir intervenções", the request period and the "Tipo de OS" boxes on rows 3 to 5, the
// dates and boxes kept.
void MontarImpressaoPeriodoETipos(TRelatorioFrp &janela, QWidget *painel, QGridLayout *caixa, QComboBox *&imprimir, QDateEdit *&ini,
                                  QDateEdit *&fim, TCaixasDosTiposCorretivos &tipos)
{
    // The rows are fixed, so a window calling this must keep its own fields on rows 0 to 2 of the
    // same grid, as both windows do with their three code fields.
    imprimir = Imprimir(painel, caixa, 3);
    ini = Data(janela, painel, "edtDataini");
    fim = Data(janela, painel, "edtDatafim");
    caixa->addLayout(Periodo(painel, ini, fim), 4, 0, 1, 3);
    tipos.Montar(painel);
    caixa->addWidget(tipos.Grupo, 5, 0, 1, 3);
    GuardarCaixas(janela, tipos);
}

// Stops the report with a message at the first thing lacking: start date, end date, then kind.
// Requiring a kind also guarantees that Condicao isn't empty, which the equipment report relies on
// when it writes "where " before it.
void VerificarPeriodoETipos(const QDateEdit *ini, const QDateEdit *fim, const TTiposCorretivos &tipos)
{
    if (DataVazia(ini->date()))
        throw EErro(QString::fromUtf8("É preciso informar a data inicial."));
    if (DataVazia(fim->date()))
        throw EErro(QString::fromUtf8("É preciso informar a data final."));
    if (!tipos.AlgumTipo())
        throw EErro(QString::fromUtf8("É preciso informar pelo menos um tipo."));
}

// One printed column: campo is the report expression for the data line, titulo the heading, and
// nome the suffix of the names of both memos ("Cab" and "Det"). It holds plain pointers, so the
// texts must outlive the call; the callers pass literals.
struct TColuna {
    const char *nome, *titulo, *campo;
    double x, largura;
    int formato; // 0 text, 1 day, 2 meter
};

// Title and filter lines from "Parametros", a header on every page and one shaded line in two
// per row of `frpCampos`.
void MontarPagina(report::Report &relatorio, const QString &titulo, std::initializer_list<TColuna> colunas, int cinza)
{
    // The full width the callers' columns must fit in. In both lists each column starts 2 units
    // after the previous one ends, and the last ends exactly here: 712 + 68 and 694 + 86 both make
    // 780.
    const double largura = 780;
    relatorio.clearPages();
    report::Page &pagina = relatorio.addPage();
    pagina.setPaper(report::paper::A4, 0, 0, report::Orientation::Landscape);
    report::Band &t = pagina.addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(0, 0, largura, 66));
    // This upper line is for a fixed report name. With an empty title the memo is left out and the
    // line stays blank, since the other two keep their places at 16 and 32.
    if (!titulo.isEmpty())
        relatorios_da_frota::EmNegrito(t.addMemo(QStringLiteral("memRelatorio"), QRectF(0, 0, largura, 14), titulo)).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    relatorios_da_frota::EmNegrito(t.addMemo(QStringLiteral("memTitulo"), QRectF(0, 16, largura, 14), QString::fromUtf8("[Parametros.\"Título\"]"))).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    t.addMemo(QStringLiteral("memFiltro"), QRectF(0, 32, largura, 32), QStringLiteral("[Parametros.\"Filtro\"]")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    report::Band &cabecalho = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 70, largura, 14));
    cabecalho.setRepeatOnEveryPage(true);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 86, largura, 12));
    // The band looks its data up by this name, so each viewer must register its own query as
    // "frpCampos"; the column expressions use the same name.
    dados.setDataset(QStringLiteral("frpCampos"));
    dados.setStretch(true);
    // the colour as stored, blue in the high byte
    const QColor pares = QColor::fromRgb(cinza & 0xff, (cinza >> 8) & 0xff, (cinza >> 16) & 0xff);
    const report::DisplayFormat dia = report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"));
    // the meters with a decimal comma, zeros left blank
    const report::DisplayFormat marcacao = report::DisplayFormat::number(QStringLiteral("#,##0.00"));
    // Heading and data memos are made from the same x and width, so they stay aligned whatever the
    // list holds.
    for (const TColuna &c : colunas) {
        relatorios_da_frota::EmNegrito(cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.titulo)));
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.campo));
        if (c.formato == 1)
            d.setDisplayFormat(dia);
        else if (c.formato == 2) {
            d.setDisplayFormat(marcacao);
            d.setHideZeros(true);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        d.setStretch(true);
        d.setHighlightCondition(QStringLiteral("<Line#> mod 2 = 0"));
        d.setHighlightColor(pares);
    }
}

}
}


// ---- Intervenções corretivas ----

QString TRelatorioIntervencoesCorretivas::Sql()
{
    // Three branches, told apart by Ordem. An item that removes one subassembly and fits another
    // matches two of them, so it prints twice: as 2 for the removed one and as 3 for the fitted
    // one, in that order because Ordem is the last sort key. The selects are nested because a
    // where clause can't use an alias computed in its own select, and the conditions on TipoOS and
    // on the printed columns need those aliases. A mark left unfilled is just an SQL comment.
    return QStringLiteral("select * from (\n select * from (\n")
           // compartment and normal services
           + corretivas::Ramo("1", "i.COMPARTIMENTO", "i.COMPARTIMENTO", "", "i.SUBCONJUNTO is null and i.NovoSubconjunto is null")
           + QStringLiteral("  union all\n")
           // the subassembly fitted
           + corretivas::Ramo("3", "s.CODIGO", "s.COMPARTIMENTO", "  left join SUBCONJSM s on s.ID_SUBCONJ = i.NovoSubconjunto\n", "i.NovoSubconjunto is not null")
           + QStringLiteral("  union all\n")
           // the subassembly removed
           + corretivas::Ramo("2", "coalesce(s.CODIGO, i.COMPARTIMENTO)", "coalesce(s.COMPARTIMENTO, i.COMPARTIMENTO)",
                  "  left join SUBCONJSM s on s.ID_SUBCONJ = i.SUBCONJUNTO\n", "i.SUBCONJUNTO is not null")
           + QStringLiteral(" ) u where Tipo = 'C'\n /*tipos*/\n) t where TipoSV = 'C' /*WHERE*/\n")
           + QString::fromUtf8("order by Equipamento, [Solicitação], [Previsão], OS, Ordem");
}

QString TRelatorioIntervencoesCorretivas::SqlComMarcas(const corretivas::TMarcas &m)
{
    // The kind is in TipoOS here, because Tipo in this statement is the item's own type, already
    // compared with 'C'.
    const QString tipos = m.tipos.Condicao(QStringLiteral("TipoOS"));
    // A blank filter leaves nothing in place of its mark, so the statement then has no such
    // parameter and PassarParametros must look for it before binding. With just Normal ticked, the
    // kinds become "and ((TipoOS = 'Normal'))". LOCAL comes from a left join, so filtering by
    // branch or place also drops orders that have no matching place. The WHERE mark is kept for
    // AplicarFiltroNaQueryPrincipal.
    return intervencoes::PreencherMarcas(Sql(), {{QStringLiteral("/*filial*/"), m.filial.isEmpty() ? QString() : QStringLiteral("and LOCAL.FILIAL = :Filial")},
                                                 {QStringLiteral("/*local*/"), m.local.isEmpty() ? QString() : QStringLiteral("and LOCAL.LOCAL = :Local")},
                                                 {QStringLiteral("/*grupo*/"), m.grupo.isEmpty() ? QString() : QStringLiteral("and Equipamentos.grupo = :Grupo")},
                                                 {QStringLiteral("/*tipos*/"), tipos.isEmpty() ? QString() : QStringLiteral("and ") + tipos}});
}

TRelatorioIntervencoesCorretivasVisualizacao::TRelatorioIntervencoesCorretivasVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioIntervencoesCorretivasVisualizacao"));
    // The template with its marks unfilled is enough to prepare the query; the options window sets
    // the final statement before the report is run.
    intervencoes::PrepararConsulta(IntervencaoCorretiva, TRelatorioIntervencoesCorretivas::Sql());
    // the code grouped by its length, as the orders print it
    IntervencaoCorretiva.addField(QStringLiteral("OsFormatada"), db::FieldType::String, 24).setKind(db::FieldKind::Calculated);
    IntervencaoCorretiva.onCalcFields.set(
        [](db::Dataset &q) { q.fieldByName(QStringLiteral("OsFormatada")).setValue(FormatarCodigoOS(q.fieldByName(QStringLiteral("OS")).asString())); });
    corretivas::PrepararParametros(Parametros);
    // The name is freed and given to this viewer's query, because the data band and the column
    // expressions of MontarPagina read "frpCampos".
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), IntervencaoCorretiva);
    Relatorio.addDataset(QStringLiteral("Parametros"), Parametros);
    Consultas << &IntervencaoCorretiva;
    // The empty title leaves out the fixed report name, so the line from ObterTitulo is the first
    // one printed. The OS column prints the calculated OsFormatada instead of the raw code.
    corretivas::MontarPagina(Relatorio, {},
                 {corretivas::TColuna{"Equipamento", "Equipamento", "[frpCampos.\"Equipamento\"]", 0, 60, 0},
                  corretivas::TColuna{"SubConjunto", "Subconj.", "[frpCampos.\"SubConjunto\"]", 62, 50, 0},
                  corretivas::TColuna{"Servico", "Serviço", "[frpCampos.\"Serviço\"] - [frpCampos.\"Descricao\"]", 114, 120, 0},
                  corretivas::TColuna{"Observacao", "Serviço a ser executado", "[frpCampos.\"Observação\"]", 236, 130, 0},
                  corretivas::TColuna{"Executado", "Serviço Executado", "[frpCampos.\"servicoExecutado\"]", 368, 130, 0},
                  corretivas::TColuna{"Solicitacao", "Solicitação", "[frpCampos.\"Solicitação\"]", 500, 52, 1},
                  corretivas::TColuna{"MarcReal", "Marcação", "[frpCampos.\"Marcação Realizada\"]", 554, 50, 2},
                  corretivas::TColuna{"MarcPrev", "Marcação", "[frpCampos.\"Marcação Prevista\"]", 606, 50, 2},
                  corretivas::TColuna{"Realizacao", "Realização", "[frpCampos.\"Realização\"]", 658, 52, 1},
                  corretivas::TColuna{"OS", "OS", "[frpCampos.\"OsFormatada\"]", 712, 68, 0}},
                 13750737);
}

TRelatorioIntervencoesCorretivas::TRelatorioIntervencoesCorretivas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioIntervencoesCorretivas"));
    setWindowTitle(QString::fromUtf8("Relatório de Intervenções Corretivas"));
    // Without the data module there is no connection to read the columns from, so Campos stays
    // closed and the rest of the window is still built.
    if (ModuloDados) {
        // the filter's fields: the statement's columns, no rows
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setSql(intervencoes::PreencherMarcas(Sql(), {{QStringLiteral("/*WHERE*/"), QStringLiteral("and 1=0")}}));
        // The period parameters are part of each branch and need a value for the statement to
        // open. Which day is used makes no difference, since "and 1=0" lets no row through.
        for (const char *p : {"DataIni", "DataFim"})
            Campos.paramByName(QLatin1String(p)).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.open();
    }
    auto *painel = new QWidget(pgnOpcoes);
    auto *caixa = new QGridLayout(painel);
    Filial = corretivas::CodigoEDescricao(*this, caixa, 0, QStringLiteral("Filial"), "edtFilial", "cbxFilial", "TabelaFilialConsulta", 3);
    Local = corretivas::CodigoEDescricao(*this, caixa, 1, QStringLiteral("Local"), "edtLocal", "cbxLocal", "TabelaLocalConsulta", 3);
    Grupo = corretivas::CodigoEDescricao(*this, caixa, 2, QStringLiteral("Grupo"), "edtGrupo", "cbxGrupo", "TabelaGrupoConsulta", 10);
    corretivas::PreencherLista(Filial.Descricao, QStringLiteral("select descfil, Filial from Filial order by Filial"));
    corretivas::PreencherLista(Grupo.Descricao, QStringLiteral("select descricao, codigo from grupoeqsm order by descricao"));
    // Refills the places for the current branch. PreencherLista keeps the selected place if the
    // new list still has it, and Selecionar then brings the list back in line with the code typed,
    // which has the last word.
    const auto locais = [this] {
        // an empty branch offers the places of every branch
        const QString filial = Filial.Texto();
        corretivas::PreencherLista(Local.Descricao,
                       filial.isEmpty() ? QStringLiteral("select descloc, local from local order by local")
                                        : QStringLiteral("select descloc, local from local where local.filial = :Filial order by local"),
                       filial.isEmpty() ? QVariantMap{} : QVariantMap{{QStringLiteral("Filial"), filial}});
        corretivas::Selecionar(Local);
    };
    // Called once by hand so that the list is filled even if the branch never changes. The
    // connection is made before RestaurarMemorias, so a restored branch narrows the places just as
    // a typed one does.
    locais();
    connect(edtFilial, &QLineEdit::textChanged, this, locais);
    corretivas::MontarImpressaoPeriodoETipos(*this, painel, caixa, edtImprimir, edtDataini, edtDatafim, Tipos);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(painel, 4, 0, 1, 2);
    Inicializar();
    // the order is the statement's own
    clbCampos->hide();
    lblOrdem->hide();
    // the regular orders until the operator's own choice is stored
    Tipos.cbxNormal->setChecked(true);
    // Comes last so that stored values replace the defaults set above, the dates and the Normal
    // box, and so that the signals they fire find the lists and handlers ready.
    RestaurarMemorias();
}

// Joins the kinds to the situation: Normal with index 1 gives "OS corretivas regulares -
// Pendentes". The index is bounded because a list without a current row reports -1, which is read
// here as 0.
QString TRelatorioIntervencoesCorretivas::ObterTitulo() const
{
    static const char *const situacoes[] = {" - Pendentes ou Realizadas", " - Pendentes", " - Realizadas"};
    return Tipos.Tipos().Titulo(TTiposCorretivos::FormaDoTitulo::Intervencoes) + QString::fromUtf8(situacoes[qBound(0, edtImprimir->currentIndex(), 2)]);
}

// The filter text printed under the title, one item per line. The period and branch are always
// there, while place and group take a line just when a code is given.
QString TRelatorioIntervencoesCorretivas::ObterFiltro() const
{
    const QString quebra = QStringLiteral("\r\n");
    QString f = QString::fromUtf8("Período de análise: ") + corretivas::Dia(edtDataini->date()) + QString::fromUtf8(" até ") + corretivas::Dia(edtDatafim->date()) + quebra
                + QStringLiteral("Filial: ") + Filial.TextoDaDescricao();
    if (!Local.Texto().isEmpty())
        f += quebra + QStringLiteral("Local: ") + Local.TextoDaDescricao();
    if (!Grupo.Texto().isEmpty())
        f += quebra + QStringLiteral("Grupo: ") + Grupo.TextoDaDescricao();
    return f;
}

QString TRelatorioIntervencoesCorretivas::DescricaoDasOpcoes()
{
    static const char *const situacoes[] = {"Pendentes ou Realizadas", "Pendentes", "Realizadas"};
    const QString crlf = QStringLiteral("\r\n");
    return QString::fromUtf8("Período: ") + corretivas::Dia(edtDataini->date()) + QString::fromUtf8(" até ") + corretivas::Dia(edtDatafim->date()) + crlf
           + (Filial.Texto().isEmpty() ? QStringLiteral("Filial: Todas") : QStringLiteral("Filial:") + Filial.TextoDaDescricao()) + crlf
           + (Local.Texto().isEmpty() ? QStringLiteral("Local: Todos") : QStringLiteral("Local: ") + Local.TextoDaDescricao()) + crlf
           + (Grupo.Texto().isEmpty() ? QStringLiteral("Grupo: Todos") : QStringLiteral("Grupo: ") + Grupo.TextoDaDescricao()) + crlf
           + QString::fromUtf8("Imprimir intervenções: ") + QString::fromUtf8(situacoes[qBound(0, edtImprimir->currentIndex(), 2)]);
}

TVisualizacaoDeRelatorio *TRelatorioIntervencoesCorretivas::CriarTelaDeVisualizacao()
{
    return new TRelatorioIntervencoesCorretivasVisualizacao(ui::mainWindow());
}

// First of the two steps: decides which conditions the statement holds and sets its text. No
// period or kind is checked here, and no value is bound; both are left to PassarParametros.
void TRelatorioIntervencoesCorretivas::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRelatorioIntervencoesCorretivasVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    QStringList condicoes;
    // The situation is judged by the completion date alone. The condition can use the printed
    // column name because it goes into the outermost select, where that name is already a column.
    if (edtImprimir->currentIndex() == 1)
        condicoes << QString::fromUtf8("[Realização] is null");
    else if (edtImprimir->currentIndex() == 2)
        condicoes << QString::fromUtf8("[Realização] is not null");
    // The values are kept in a member because they belong to conditions placed in the text now but
    // can be bound only after setSql, in PassarParametros.
    intervencoes::CondicaoDoFiltro(*this, condicoes, valoresDoFiltro_);
    db::Dataset &q = tela->IntervencaoCorretiva;
    q.close();
    corretivas::TMarcas m{Filial.Texto(), Local.Texto(), Grupo.Texto(), Tipos.Tipos()};
    // The prefix is " and " because the WHERE mark comes after an existing condition, TipoSV =
    // 'C'. A "where" here would break the statement.
    q.setSql(intervencoes::AplicarNaMarca(SqlComMarcas(m), condicoes, QStringLiteral(" and ")));
}

// Second step: checks the choices, then binds values to the statement set by
// AplicarFiltroNaQueryPrincipal. It must run after it, since which parameters exist depends on the
// filters that were filled in.
void TRelatorioIntervencoesCorretivas::PassarParametros()
{
    const TTiposCorretivos tipos = Tipos.Tipos();
    corretivas::VerificarPeriodoETipos(edtDataini, edtDatafim, tipos);
    auto *tela = qobject_cast<TRelatorioIntervencoesCorretivasVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    db::Dataset &q = tela->IntervencaoCorretiva;
    // The period runs from midnight of the first day to before midnight of the day after the last.
    // With an end on the 31st the limit is the 1st at 00:00, so a request made at 23:59 on the
    // 31st is still counted.
    q.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
    // the last day whole
    q.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDatafim->date().addDays(1), QTime(0, 0)));
    // A parameter is missing when its filter was blank, because SqlComMarcas then left its
    // condition out; find returns null for it and it is skipped.
    for (const auto &[nome, par] : {std::pair{"Filial", &Filial}, std::pair{"Local", &Local}, std::pair{"Grupo", &Grupo}})
        if (db::Param *p = q.params().find(QLatin1String(nome)))
            p->setValue(par->Texto());
    // The condition text is passed empty because it is already in the statement; just its values
    // remain to be bound.
    if (!valoresDoFiltro_.isEmpty())
        PassarValoresDoFiltro(q, TCondicaoParametrizada{QString(), valoresDoFiltro_});
    corretivas::PreencherParametros(tela->Parametros, ObterTitulo(), ObterFiltro());
}

// ---- OSC por equipamento ----

QString TRelatorioConsultaOSCPorEquipamento::Sql()
{
    // The kind is worked out in the innermost select, so the tipos mark sits one level out, where
    // Tipo, Subtipo and Impeditivo are columns; that level has no where of its own, so the
    // replacement must bring it. The situation, group and equipment marks follow existing
    // conditions and begin with "and". An item without a status counts as 'P'. The inner joins
    // leave out equipment whose vehicle has no model or whose model has no group.
    return QString::fromUtf8(
        "select * from (\n"
        " select * from (\n"
        "  select EQUIPSM.PREFIXO as Prefixo, OSINTERNASM.CODOS as [Código], OSINTERNASM.NUMOS as [Número],\n"
        "   GrupoServ.DESCRICAO as [Grupo serviço], TABSER.DESCRICAO as [Serviço], ITOSINTERNASM.SERVICO as [Observação da OS],\n"
        "   OSINTERNASM.DATASOLIC as [Solicitação], ITOSINTERNASM.DATAREAL as [Realização], coalesce(ITOSINTERNASM.STATUS, 'P') as Status,\n"
        "   ITOSINTERNASM.COMPARTIMENTO as Compartimento, ITOSINTERNASM.SUBCONJUNTO as Subconjunto,\n"
        // an item with both a compartment and a subassembly has no kind
        "   case when nullif(ITOSINTERNASM.COMPARTIMENTO, '') is not null and ITOSINTERNASM.SUBCONJUNTO is null then 'Compartimento'\n"
        "    when ITOSINTERNASM.SUBCONJUNTO is not null and nullif(ITOSINTERNASM.COMPARTIMENTO, '') is null then 'Subconjunto'\n"
        "    when ITOSINTERNASM.SUBCONJUNTO is null and nullif(ITOSINTERNASM.COMPARTIMENTO, '') is null then 'Normal' end as Tipo,\n"
        "   OSINTERNASM.SUBTIPO as Subtipo, coalesce(ITOSINTERNASM.ItemImpeditivo, 'N') as Impeditivo\n"
        "  from EQUIPSM inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo\n"
        "  inner join OSINTERNASM on OSINTERNASM.EQUIPAMENTO = EQUIPSM.PREFIXO\n"
        "  inner join ITOSINTERNASM on ITOSINTERNASM.NUMOS = OSINTERNASM.NUMOS\n"
        "  inner join MODELOSM on MODELOSM.CODIGO = Veículo.MODELO inner join GRUPOEQSM on GRUPOEQSM.CODIGO = MODELOSM.GRUPO\n"
        "  left join TABSER on TABSER.CODIGO = ITOSINTERNASM.CODSERVICO left join GrupoServ on GrupoServ.CODIGO = TABSER.GrupoServ\n"
        "  where OSINTERNASM.TIPOSV = 'C' and OSINTERNASM.DATASOLIC >= :DataIni and OSINTERNASM.DATASOLIC < :DataFim\n"
        // an order without a place counts for its machine's place
        "   and coalesce(OSINTERNASM.Local, Veículo.Local) in (select LOCAL from LOCAL where FILIAL = :Filial)\n"
        "   /*situacao*/\n"
        "   /*grupo*/\n"
        "   /*equipamento*/\n"
        " ) T\n"
        " /*tipos*/\n"
        ") t /*where*/\n"
        "order by Prefixo, [Solicitação] desc, [Código]");
}

TRelatorioConsultaOSCPorEquipamentoVisualizacao::TRelatorioConsultaOSCPorEquipamentoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioConsultaOSCPorEquipamentoVisualizacao"));
    intervencoes::PrepararConsulta(qryOS, TRelatorioConsultaOSCPorEquipamento::Sql());
    corretivas::PrepararParametros(Parametros);
    // As in the interventions viewer, "frpCampos" is handed over to this report's query, since the
    // page shared by both reads that name.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), qryOS);
    Relatorio.addDataset(QStringLiteral("Parametros"), Parametros);
    Consultas << &qryOS;
    // A fixed name is given here, so the page opens with it and the line from ObterTitulo comes
    // below.
    corretivas::MontarPagina(Relatorio, QString::fromUtf8("Relatório de OSC por Equipamento"),
                 {corretivas::TColuna{"Prefixo", "Prefixo", "[frpCampos.\"Prefixo\"]", 0, 60, 0}, corretivas::TColuna{"Codigo", "Código", "[frpCampos.\"Código\"]", 62, 80, 0},
                  corretivas::TColuna{"GrupoServico", "Grupo serviço", "[frpCampos.\"Grupo serviço\"]", 144, 90, 0},
                  corretivas::TColuna{"Servico", "Serviço", "[frpCampos.\"Serviço\"]", 236, 130, 0},
                  corretivas::TColuna{"Observacao", "Observação da OS", "[frpCampos.\"Observação da OS\"]", 368, 170, 0},
                  corretivas::TColuna{"Solicitacao", "Solicitação", "[frpCampos.\"Solicitação\"]", 540, 56, 1},
                  corretivas::TColuna{"Status", "Status", "[frpCampos.\"Status\"]", 598, 36, 0},
                  corretivas::TColuna{"Realizacao", "Realização", "[frpCampos.\"Realização\"]", 636, 56, 1},
                  corretivas::TColuna{"Tipo", "Tipo", "[frpCampos.\"Tipo\"]", 694, 86, 0}},
                 15066597);
}

TRelatorioConsultaOSCPorEquipamento::TRelatorioConsultaOSCPorEquipamento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioConsultaOSCPorEquipamento"));
    setWindowTitle(QString::fromUtf8("Relatório de OSC por Equipamento"));
    auto *painel = new QWidget(pgnOpcoes);
    auto *caixa = new QGridLayout(painel);
    Filial = corretivas::CodigoEDescricao(*this, caixa, 0, QStringLiteral("Filial"), "edtFilial", "cbxFilial", "TabelaFilialConsulta", 3);
    Grupo = corretivas::CodigoEDescricao(*this, caixa, 1, QStringLiteral("Grupo"), "edtGrupo", "cbxGrupo", "TabelaGrupoConsulta", 10);
    Equipamento = corretivas::CodigoEDescricao(*this, caixa, 2, QStringLiteral("Equipamento"), "edtEquipamento", "cbxEquipamento", "TabelaEquipamentoConsulta", 10);
    corretivas::PreencherLista(Filial.Descricao, QStringLiteral("select descfil, Filial from Filial order by Filial"));
    corretivas::PreencherLista(Grupo.Descricao, QStringLiteral("select descricao, codigo from grupoeqsm order by descricao"));
    corretivas::MontarImpressaoPeriodoETipos(*this, painel, caixa, edtImprimir, edtDataini, edtDatafim, Tipos);
    // A stored position is used only if it is a number within the list; text that isn't a number,
    // a negative value or one past the end, such as 3 with three entries, goes back to 0.
    Memoria.addText(QStringLiteral("edtImprimir.ItemIndex"), [this] { return QString::number(edtImprimir->currentIndex()); }, [this](const QString &s) {
        bool ok = false;
        const int i = s.toInt(&ok);
        edtImprimir->setCurrentIndex(ok && i >= 0 && i < edtImprimir->count() ? i : 0);
    });
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(painel, 4, 0, 1, 2);
    Inicializar();
    // no free filter and a fixed order
    for (QWidget *w : {static_cast<QWidget *>(clbCampos), static_cast<QWidget *>(lblOrdem), static_cast<QWidget *>(memFiltro),
                       static_cast<QWidget *>(btnFiltro), static_cast<QWidget *>(cbxIgnorarFiltro)})
        if (w)
            w->hide();
    // This label is reached by its object name, and the test allows for a page that doesn't have
    // it.
    if (QWidget *l = pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro")))
        l->hide();
    Tipos.cbxNormal->setChecked(true);
    atualizando_ = true;
    RestaurarMemorias();
    atualizando_ = false;
    // Run once after the stored values are in place: it fills the equipment list for the restored
    // branch and group, and drops a restored equipment that isn't among them.
    AtualizarControles();
    // Branch and group are the two fields that narrow the equipment list, so they alone trigger a
    // refill. The equipment code has its own handlers from CodigoEDescricao.
    for (QLineEdit *e : {edtFilial, edtGrupo})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!atualizando_)
                AtualizarControles();
        });
}

void TRelatorioConsultaOSCPorEquipamento::AtualizarControles()
{
    // the framework's own update keeps the print and export buttons right
    TRelatorioFrp::AtualizarControles();
    // This is an override and can be called before the fields are built; until both lists exist
    // there is nothing to refresh.
    if (!Filial.Descricao || !Equipamento.Descricao)
        return;
    Filial.Descricao->setItemText(0, Filial.Texto().isEmpty() ? QStringLiteral("Todas as filiais") : QString());
    // the list takes the equipment's own group, the report the group of its vehicle's model
    QString sql = QString::fromUtf8("select Equipamentos.[Descrição] as [Descrição], Equipamentos.Prefixo as Prefixo from Equipamentos inner join local on local.local = Equipamentos.Local where 1=1");
    // The text ends in "where 1=1", so each condition below can start with "and" whether or not
    // another precedes it. A value is added together with its condition, so names and parameters
    // always match.
    QVariantMap valores;
    if (!Filial.Texto().isEmpty()) {
        sql += QStringLiteral(" and Local.Filial = :Filial");
        valores.insert(QStringLiteral("Filial"), Filial.Texto());
    }
    if (!Grupo.Texto().isEmpty()) {
        sql += QStringLiteral(" and Equipamentos.grupo = :Grupo");
        valores.insert(QStringLiteral("Grupo"), Grupo.Texto());
    }
    corretivas::PreencherLista(Equipamento.Descricao, sql + QStringLiteral(" order by Equipamentos.Prefixo"), valores);
    // An equipment outside the new branch or group would make a report with no lines, so its code
    // is cleared and the list goes to the empty row. If it is still listed, the list is set from
    // the code, because PreencherLista keeps the list's own earlier choice, which may differ.
    if (!Equipamento.Texto().isEmpty() && Equipamento.Descricao->findData(Equipamento.Texto(), Qt::UserRole, Qt::MatchFixedString) < 0) {
        Equipamento.Codigo->clear();
        Equipamento.Descricao->setCurrentIndex(0);
    } else
        corretivas::Selecionar(Equipamento);
}

// Index 0 has a wording of its own; the others use the text shown in the list. Normal and Preuso
// with index 2 give "OS corretivas regulares de pré-uso - Mostrando apenas OS Realizadas."
QString TRelatorioConsultaOSCPorEquipamento::ObterTitulo() const
{
    const int i = qBound(0, edtImprimir->currentIndex(), 2);
    return Tipos.Tipos().Titulo(TTiposCorretivos::FormaDoTitulo::Intervencoes)
           + (i == 0 ? QStringLiteral(" - OS abertas e pendentes.") : QStringLiteral(" - Mostrando apenas OS ") + edtImprimir->currentText() + u'.');
}

// All on one line, with dashes between the items, where the interventions report breaks lines. The
// equipment is shown by its code and the others by their descriptions.
QString TRelatorioConsultaOSCPorEquipamento::ObterFiltro() const
{
    QString f = QString::fromUtf8("Período de análise: ") + corretivas::Dia(edtDataini->date()) + QString::fromUtf8(" até ") + corretivas::Dia(edtDatafim->date())
                + QStringLiteral(" - Filial: ") + Filial.TextoDaDescricao();
    if (!Grupo.TextoDaDescricao().isEmpty())
        f += QStringLiteral(" - Grupo: ") + Grupo.TextoDaDescricao();
    if (!Equipamento.Texto().isEmpty())
        f += QStringLiteral(" - Equipamento: ") + Equipamento.Texto();
    return f;
}

TVisualizacaoDeRelatorio *TRelatorioConsultaOSCPorEquipamento::CriarTelaDeVisualizacao()
{
    return new TRelatorioConsultaOSCPorEquipamentoVisualizacao(ui::mainWindow());
}

// Checks, builds the statement and binds it in one pass, so no earlier step has to have set the
// text. The checks come first, and a failed one throws before the query is closed or changed.
void TRelatorioConsultaOSCPorEquipamento::PassarParametros()
{
    // The branch is required because its condition is a fixed part of the statement, not a mark,
    // and a blank :Filial would be compared as it stands.
    if (Filial.Texto().isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar a filial."));
    const TTiposCorretivos tipos = Tipos.Tipos();
    corretivas::VerificarPeriodoETipos(edtDataini, edtDatafim, tipos);
    auto *tela = qobject_cast<TRelatorioConsultaOSCPorEquipamentoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // Indexed like kSituacoes. The situation is judged by the item's status, 'P' or 'R', not by
    // its completion date as in the interventions report.
    static const char *const situacoes[] = {"", "and coalesce(ITOSINTERNASM.STATUS, 'P') = 'P'", "and coalesce(ITOSINTERNASM.STATUS, 'P') = 'R'"};
    db::Dataset &q = tela->qryOS;
    q.close();
    // The text must be set before any value is bound, since the parameters are those of the new
    // statement. The kinds bring their own "where", which is valid because VerificarPeriodoETipos
    // has already refused an empty choice; Compartimento alone gives "where ((Tipo =
    // 'Compartimento'))".
    q.setSql(intervencoes::PreencherMarcas(
        Sql(), {{QStringLiteral("/*situacao*/"), QString::fromUtf8(situacoes[qBound(0, edtImprimir->currentIndex(), 2)])},
                {QStringLiteral("/*grupo*/"), Grupo.Texto().isEmpty() ? QString() : QStringLiteral("and GRUPOEQSM.CODIGO = :Grupo")},
                {QStringLiteral("/*equipamento*/"), Equipamento.Texto().isEmpty() ? QString() : QStringLiteral("and EQUIPSM.PREFIXO = :Prefixo")},
                {QStringLiteral("/*tipos*/"), QStringLiteral("where ") + tipos.Condicao()}}));
    q.paramByName(QStringLiteral("Filial")).setValue(Filial.Texto());
    q.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
    // the last day whole
    q.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDatafim->date().addDays(1), QTime(0, 0)));
    // Grupo and Prefixo are in the statement only when their fields are filled, so they are
    // searched for, while the branch and the period are always there and are bound directly.
    if (db::Param *p = q.params().find(QStringLiteral("Grupo")))
        p->setValue(Grupo.Texto());
    if (db::Param *p = q.params().find(QStringLiteral("Prefixo")))
        p->setValue(Equipamento.Texto());
    corretivas::PreencherParametros(tela->Parametros, ObterTitulo(), ObterFiltro());
}

// The requester is moved into the window, so the caller's pointer is empty afterwards.
void AbrirRelatorioIntervencoesCorretivas(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioIntervencoesCorretivas(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioConsultaOSCPorEquipamento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioConsultaOSCPorEquipamento(ui::mainWindow(), std::move(solicitante)));
}

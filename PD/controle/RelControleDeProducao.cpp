/*
 * Turns a period, a branch and an optional filter into the printed book, through an options window
 * and a preview window. The options window checks its input, creates the preview and copies the
 * options into it; the filter follows as a condition with separate values. The preview computes
 * the text lines once, when its pages are first prepared, so options and filter must be in place
 * before that. The printed rows come from those computed lines and not from the Movimento dataset,
 * which stands in the report as frpCampos. Head, variables and datasets meet by name only, so a
 * renamed one has to change on both sides.
 */
#include "PD/controle/RelControleDeProducao.h"
#include "PD/LinhasDoRelatorio.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

namespace pd {

namespace {

const char *const kTitulo = "Registro de controle de produção e estoque";

// Text in square brackets, such as [PAGINA], is an expression that the report resolves while
// printing. Plain labels and expressions both go through here, so the head keeps one typeface.
report::Memo &texto(report::Band &banda, const QString &nome, const QRectF &caixa, const QString &t, double tamanho = 7, bool negrito = false)
{
    report::Memo &m = banda.addMemo(nome, caixa, t);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(tamanho);
    f.setBold(negrito);
    m.setFont(f);
    return m;
}

// The book's own head on every sheet (the generated title shows nothing), then its lines.
void MontarLayout(report::Report &r)
{
    // Whatever pages the report already holds are dropped first, so the book prints from this
    // single page.
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    // The head's two columns share this width: the left one runs from 0 to 600 and the right one
    // from 600 for 390, which makes 990. A new width needs those numbers changed too.
    constexpr double largura = 990;
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, largura, 100));
    texto(cab, QStringLiteral("memLivro"), QRectF(0, 0, largura, 16), QString::fromUtf8("Registro de controle da produção e estoque"), 12, true);
    texto(cab, QStringLiteral("memFirma"), QRectF(0, 20, 600, 11), QStringLiteral("Firma : [Empresa.\"Firma\"]"), 8);
    texto(cab, QStringLiteral("memFolha"), QRectF(600, 20, 390, 11), QStringLiteral("Folha : [PAGINA]"), 8);
    texto(cab, QStringLiteral("memCNPJ"), QRectF(0, 32, 600, 11), QStringLiteral("CNPJ (MF) : [Empresa.\"CNPJ\"]"), 8);
    texto(cab, QStringLiteral("memPeriodo"), QRectF(600, 32, 390, 11), QStringLiteral("Periodo : [DATAINI] a [DATAFIM]"), 8);
    texto(cab, QStringLiteral("memInscricao"), QRectF(0, 44, 600, 11), QString::fromUtf8("Insc. estadual : [Empresa.\"Inscrição\"]"), 8);
    texto(cab, QStringLiteral("memGrupos"), QRectF(0, 58, largura, 9),
          QString::fromUtf8("Documento | Lançamento | Codificação | Entradas e Saídas | Estoque | Observações"), 6.5, true);
    texto(cab, QStringLiteral("memColunas"), QRectF(0, 67, largura, 9),
          QString::fromUtf8("Espécie | Série | Número | Data | Dia | Contábil | Fiscal | E/S | Cod (a) | Quantidade | Valor | IPI | Estoque"), 6.5, true);
    texto(cab, QStringLiteral("memLegenda"), QRectF(0, 78, largura, 9),
          QString::fromUtf8("(a) Código de entradas e saídas: 1- No próprio estabelecimento  2- De outro estabelecimento  3- Diversas"), 6);
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 110, largura, 11));
    // No dataset of this name exists yet when the layout is built; PrepararPaginas adds it before
    // the pages are made.
    dados.setDataset(QStringLiteral("Linhas"));
    // A whole line of the book is one text, so its columns are positions inside the string. They
    // line up only in a fixed-pitch font; a proportional one would shift them from row to row.
    report::Memo &linha = dados.addMemo(QStringLiteral("detLinha"), QRectF(0, 0, largura, 11), QStringLiteral("[Linhas.\"Linha\"]"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(7);
    linha.setFont(f);
}

// The filter's fields: the movement rows' columns, no row read.
QString camposDoFiltro(TVarianteDoControle v) { return ConsultaDoControle(v, QStringLiteral("1 = 0")); }

}

// Sets up connection, statements and layout but computes nothing, because Opcoes, Filtro and
// ValoresDoFiltro are filled in after construction.
TRegistroDeControleDeProducaoVisualizacao::TRegistroDeControleDeProducaoVisualizacao(QWidget *dono, TVarianteDoControle variante)
    : TVisualizacaoDeRelatorio(dono), variante_(variante)
{
    setObjectName(variante == TVarianteDoControle::DocumentosFiscais ? QStringLiteral("RegistroDeControleDeProducaoVisualizacao")
                                                                      : QStringLiteral("RegistroDeControleDeProducaoGeralVisualizacao"));
    setWindowTitle(QString::fromUtf8("Registro de controle de produção - Visualização"));
    // the operator's own company connection
    if (ModuloDados) {
        Movimento.setConnection(&ModuloDados->Empresa);
        Empresa.setConnection(&ModuloDados->Empresa);
    }
    for (db::Dataset *d : {&Movimento, &Empresa}) {
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    // With an empty condition the statement takes the rows unfiltered;
    // AplicarFiltroNaQueryPrincipal sets the text again with the operator's condition.
    Movimento.setSql(ConsultaDoControle(variante, {}));
    Empresa.setSql(ConsultaDaFirmaDoControle());
    Consultas << &Movimento << &Empresa;
    // The frpCampos already registered gives way to Movimento under the same name, so expressions
    // that use the name read the movement rows.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    // The head's memos ask for [Empresa."Firma"], [Empresa."CNPJ"] and [Empresa."Inscrição"], so
    // this alias and those column names must stay as they are.
    Relatorio.addDataset(QStringLiteral("Empresa"), Empresa);
    MontarLayout(Relatorio);
}

// Computes on the first call and then returns the kept list, so a later change to Opcoes or Filtro
// has no effect on this window. The flag, and not an empty list, tells whether the work is done: a
// period without lines is not read again. If LerControle throws, the flag stays false and the next
// call tries once more.
const QStringList &TRegistroDeControleDeProducaoVisualizacao::Linhas()
{
    if (!calculado_) {
        linhas_ = LerControle(ModuloDados->Empresa, variante_, Opcoes, Filtro, ValoresDoFiltro);
        calculado_ = true;
    }
    return linhas_;
}

// The dataset has to be in the report before the base prepares the pages, since the data band
// looks it up by name. A failure while computing therefore comes before the base method starts.
bool TRegistroDeControleDeProducaoVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    // Pages may be prepared more than once for one window; the second time the dataset is found
    // and the same lines are printed again.
    if (!Relatorio.findDataset(QStringLiteral("Linhas")))
        Relatorio.addDataset(std::make_unique<TLinhasDoRelatorio>(QStringLiteral("Linhas"), Linhas()));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

// The order matters: the controls are created and given defaults, those to be remembered are
// registered with MemoriaLocal, Inicializar() runs, the filter's columns are named, and the stored
// values are restored last, over the defaults.
TRegistroDeControleDeProducao::TRegistroDeControleDeProducao(QWidget *dono, TVarianteDoControle variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), variante_(variante)
{
    // The two variants need different names, because MemoriaLocal saves under objectName(). With a
    // shared name, the period and branch stored by one window would turn up in the other.
    setObjectName(variante == TVarianteDoControle::DocumentosFiscais ? QStringLiteral("RegistroDeControleDeProducao")
                                                                      : QStringLiteral("RegistroDeControleDeProducaoGeral"));
    setWindowTitle(QString::fromUtf8(kTitulo));
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(camposDoFiltro(variante));
    Campos.open();
    // If the page's layout is not a grid, the cast gives null and the controls are still created
    // as children of pgnOpcoes. Opcoes() and the stored values then work as usual; only the
    // placing is skipped.
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    // Each control placed takes the next row: page label 4, page box 5, period 6, branch label 7,
    // branch boxes 8, auxiliary unit 9. A control added in between moves the later ones down by
    // itself.
    int linha = 4;

    edtPagIni = new QSpinBox(pgnOpcoes);
    edtPagIni->setObjectName(QStringLiteral("edtPagIni"));
    edtPagIni->setRange(1, 999999);
    edtPagIni->setValue(1);
    auto *pagina = new QLabel(QString::fromUtf8("Página inicial:"), pgnOpcoes);
    pagina->setBuddy(edtPagIni);
    if (grade) {
        grade->addWidget(pagina, linha++, 0);
        grade->addWidget(edtPagIni, linha++, 0, Qt::AlignLeft);
    }

    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), pgnOpcoes);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *lp = new QGridLayout(periodo);
    edtDataIni = modelos::CampoDeData(periodo, QStringLiteral("edtDataIni"), 1950);
    edtDataFim = modelos::CampoDeData(periodo, QStringLiteral("edtDataFim"), 1950);
    // the current month of the server's date until a stored period is restored
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // For a server date of 10/02/2024 this gives 01/02/2024, and the next line gives 29/02/2024,
    // as daysInMonth() knows leap years.
    edtDataIni->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDataFim->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    auto *de = new QLabel(QStringLiteral("Data inicial :"), periodo);
    de->setBuddy(edtDataIni);
    auto *ate = new QLabel(QStringLiteral("Data final :"), periodo);
    ate->setBuddy(edtDataFim);
    lp->addWidget(de, 0, 0);
    lp->addWidget(ate, 0, 1);
    lp->addWidget(edtDataIni, 1, 0);
    lp->addWidget(edtDataFim, 1, 1);
    if (grade)
        grade->addWidget(periodo, linha++, 0);
    modelos::GuardarDatas(MemoriaLocal, {edtDataFim, edtDataIni});

    // the branch by its code, or picked by its name
    edtFilial = new QLineEdit(pgnOpcoes);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(3);
    edtFilial->setMaximumWidth(60);
    cbxFilial = new QComboBox(pgnOpcoes);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    // The blank first row lets the operator take the choice back: it carries no data, so picking
    // it empties edtFilial.
    cbxFilial->addItem(QString());
    // The list of names is only a help. Without a connection, or when the query fails, the box
    // keeps its blank row and the code can still be typed.
    if (ModuloDados && ModuloDados->Empresa.isConnected()) {
        try {
            const db::Result r = ModuloDados->Empresa.session().execute(ModuloDados->Empresa, QStringLiteral("SELECT FILIAL,DESCFIL FROM FILIAL ORDER BY FILIAL"), {}, 0);
            // The name is what the box shows and the code travels as item data. Both are trimmed,
            // so padding from the database does not end up in edtFilial.
            for (const QVariantList &m : r.rows)
                cbxFilial->addItem(m.value(1).toString().trimmed(), m.value(0).toString().trimmed());
        } catch (const db::Error &) {
        }
    }
    // The link runs one way. The signal comes only from the operator's choice, and typing or
    // restoring a code does not move the box, so edtFilial is the value that counts.
    connect(cbxFilial, &QComboBox::activated, this, [this](int k) { edtFilial->setText(cbxFilial->itemData(k).toString()); });
    auto *rotulo = new QLabel(QStringLiteral("Filial"), pgnOpcoes);
    rotulo->setBuddy(edtFilial);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(edtFilial);
    caixas->addWidget(cbxFilial, 1);
    if (grade) {
        grade->addWidget(rotulo, linha++, 0);
        grade->addLayout(caixas, linha++, 0);
    }
    MemoriaLocal.addText(QStringLiteral("edtFilial.Text"), [this] { return edtFilial->text(); }, [this](const QString &t) { edtFilial->setText(t); });

    cbxUnidadeAuxiliar = new QCheckBox(QStringLiteral("Usar unidade auxiliar"), pgnOpcoes);
    cbxUnidadeAuxiliar->setObjectName(QStringLiteral("cbxUnidadeAuxiliar"));
    if (grade)
        grade->addWidget(cbxUnidadeAuxiliar, linha++, 0);

    // the stored layout has its own head: the generated title shows none of its elements
    lblOrdem->hide();
    clbCampos->hide();
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    for (QCheckBox *c : {cbxEmpresa, cbxIdentificacao, cbxOpcoes, cbxPagina, cbxData, cbxHora})
        c->setChecked(true);
    edtTitulo->clear();
    Inicializar();
    // Names are paired by position: the k-th filter field gets the k-th column, so
    // CamposDoControle must list the columns in the order of the statement's select. The loop
    // stops at the shorter list. The "t." prefix ties the condition to the alias of the movement
    // rows.
    const QStringList colunas = CamposDoControle(variante);
    for (size_t k = 0; k < CamposDoFiltro.size() && k < size_t(colunas.size()); ++k)
        CamposDoFiltro[k].NomeCompleto = QStringLiteral("t.") + CitarIdentificadorSQL(colunas[qsizetype(k)]);
    // The call comes last because it writes into the controls built above. Inside a constructor it
    // runs this class's version, even if a derived class overrides it.
    RestaurarMemorias();
}

// Reads the controls afresh at each call. The values fill the struct by position, and the two
// dates have the same type, so reordering its fields would swap them without an error. The
// auxiliary unit is false for fiscal documents, even with the box ticked.
TOpcoesDoControle TRegistroDeControleDeProducao::Opcoes() const
{
    return {edtDataIni->date(), edtDataFim->date(), edtFilial->text().trimmed(),
            variante_ == TVarianteDoControle::TodaMovimentacao && cbxUnidadeAuxiliar->isChecked()};
}

// The base keeps its own values and MemoriaLocal those of this form. The form name is set before
// use, and GravarMemorias must set the same one, or the saved values are not found again.
void TRegistroDeControleDeProducao::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TRegistroDeControleDeProducao::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

// The checks come before the window is created, so a refused period or branch leaves no preview
// behind. An empty branch is refused only for "Toda movimentação". The options are copied, so the
// book is computed with the values of this moment.
TVisualizacaoDeRelatorio *TRegistroDeControleDeProducao::CriarTelaDeVisualizacao()
{
    ValidarPeriodo(edtDataIni->date(), edtDataFim->date());
    if (variante_ == TVarianteDoControle::TodaMovimentacao && edtFilial->text().trimmed().isEmpty())
        throw EErro(QStringLiteral("Filial deve ser preenchida"));
    auto *tela = new TRegistroDeControleDeProducaoVisualizacao(ui::mainWindow(), variante_);
    tela->Opcoes = Opcoes();
    return tela;
}

void TRegistroDeControleDeProducao::PrepararTelaDeVisualizacao()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    report::Variables &v = tela->Relatorio.variables();
    // These are the texts shown in the head. The query parameters of the same names are set apart,
    // as date and time values, in PassarParametros.
    v.setValue(QStringLiteral("DATAINI"), edtDataIni->date().toString(QStringLiteral("dd/MM/yyyy")));
    v.setValue(QStringLiteral("DATAFIM"), edtDataFim->date().toString(QStringLiteral("dd/MM/yyyy")));
    v.setValue(QStringLiteral("PAGINI"), edtPagIni->value());
    // Numbers the sheets on from the operator's first one: with PAGINI 5, the third sheet shows 5
    // + 3 - 1 = 7.
    v.setExpression(QStringLiteral("PAGINA"), QStringLiteral("[PAGINI] + [PAGE#] - 1"));
    v.setValue(QStringLiteral("UnidadeAuxiliar"), Opcoes().UnidadeAuxiliar);
}

// The operator's filter goes on the movement rows, its values as parameters; the sums under the
// lines are made from every row of the period.
void TRegistroDeControleDeProducao::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRegistroDeControleDeProducaoVisualizacao *>(ObterTelaDeVisualizacao());
    const QString t = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    TCondicaoParametrizada condicao;
    // An empty filter leaves the condition empty too, which gives the statement without a filter
    // and no values to pass.
    if (!t.isEmpty())
        condicao = ParametrizarCondicao(MontarFiltroSQL(t, CamposDoFiltroComExtras()));
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(ConsultaDoControle(variante_, condicao.texto));
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
    if (tela) {
        // The preview needs its own copy because LerControle runs a separate reading and does not
        // use the dataset above. The old values are cleared so that the map holds just the names
        // that occur in this condition.
        tela->Filtro = condicao.texto;
        tela->ValoresDoFiltro.clear();
        for (const auto &[nome, valor] : condicao.valores)
            tela->ValoresDoFiltro.insert(nome, valor);
    }
}

// Parameters are looked up by name in each dataset, and one that a statement lacks is skipped; the
// head's query takes only the branch. For a period ending on 31/01, DEPOISDOFIM is 01/02 at 00:00,
// so a movement at 23:59 on the last day still falls before it.
void TRegistroDeControleDeProducao::PassarParametros()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    const TOpcoesDoControle o = Opcoes();
    for (db::Dataset *d : tela->DataSets()) {
        if (db::Param *p = d->params().find(QStringLiteral("DATAINI")))
            p->setValue(QDateTime(o.Inicio, QTime(0, 0)));
        // the last day whole: up to the next day's midnight
        if (db::Param *p = d->params().find(QStringLiteral("DEPOISDOFIM")))
            p->setValue(QDateTime(o.Fim.addDays(1), QTime(0, 0)));
        if (db::Param *p = d->params().find(QStringLiteral("FILIAL")))
            p->setValue(o.Filial);
    }
}

// Gives, for example, "Período: De 01/01/2024 a 31/01/2024  Filial: 001". The three texts are
// passed in one arg() call, so a percent sign typed in the branch is not taken for a place marker.
QString TRegistroDeControleDeProducao::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Período: De %1 a %2  Filial: %3")
        .arg(edtDataIni->date().toString(QStringLiteral("dd/MM/yyyy")), edtDataFim->date().toString(QStringLiteral("dd/MM/yyyy")), edtFilial->text().trimmed());
}

void AbrirRegistroDeControleDeProducao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeControleDeProducao(ui::mainWindow(), TVarianteDoControle::DocumentosFiscais, std::move(solicitante)));
}

void AbrirRegistroDeControleDeProducaoGeral(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeControleDeProducao(ui::mainWindow(), TVarianteDoControle::TodaMovimentacao, std::move(solicitante)));
}

// Both actions open the same form class and differ only in the variant, which decides the
// statement, the object names and whether a branch is required.
void RegistrarControleDeProducao()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::imnRegistroDeControleDeProducao, [](const TPedidoDoMenu &p) { AbrirRegistroDeControleDeProducao(p.Solicitante()); }},
                            {itm::imnRegistroDeControleDeProducaoGeral,
                             [](const TPedidoDoMenu &p) { AbrirRegistroDeControleDeProducaoGeral(p.Solicitante()); }}});
}

}

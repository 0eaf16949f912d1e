// The controls of the options window and the properties it keeps in the registry.
#include "Repositorio/reports/RelatorioBase.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/janela/Conteineres.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "platform/report/Units.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parent owns the new control, and the object name lets findChild reach it later, as the
// filter label below shows.
template <class W> W *criar(QWidget *pai, const char *nome)
{
    auto *w = new W(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Boxes and buttons that carry a caption.
template <class W> W *comTexto(QWidget *pai, const char *nome, const QString &texto)
{
    auto *w = criar<W>(pai, nome);
    w->setText(texto);
    return w;
}
// Plain function pointers to the instantiated template, so calls need no template argument. They
// take exactly the parent, the name and the caption.
constexpr auto caixa = &comTexto<QCheckBox>;
constexpr auto radio = &comTexto<QRadioButton>;
constexpr auto seta = &comTexto<QToolButton>;
constexpr auto botao = &comTexto<QPushButton>;

QGroupBox *grupo(QWidget *pai, const char *nome, const QString &titulo)
{
    auto *g = criar<QGroupBox>(pai, nome);
    g->setTitle(titulo);
    return g;
}

// A titled pair of radio buttons side by side, the first one checked.
QGroupBox *escolha(QWidget *pai, const char *nome, const QString &titulo, QRadioButton *&primeiro,
                   const char *nomePrimeiro, const QString &textoPrimeiro, QRadioButton *&segundo,
                   const char *nomeSegundo, const QString &textoSegundo)
{
    auto *g = grupo(pai, nome, titulo);
    auto *layout = new QHBoxLayout(g);
    // Both buttons are children of the group box, and Qt makes radio buttons with the same parent
    // exclude each other. The pair is therefore independent of other pairs on the same tab. The
    // reference parameters store the buttons in the caller's variables.
    primeiro = radio(g, nomePrimeiro, textoPrimeiro);
    segundo = radio(g, nomeSegundo, textoSegundo);
    // One button is on from the start, so code that reads the pair doesn't meet an empty choice.
    primeiro->setChecked(true);
    layout->addWidget(primeiro);
    layout->addWidget(segundo);
    return g;
}

QAction *acao(QObject *pai, const char *nome, const QString &texto)
{
    auto *a = new QAction(texto, pai);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

// The maximum comes before the minimum in the parameters: numero(pai, nome, 99, 1, 4) runs from 1
// to 99 and starts at 4.
QSpinBox *numero(QWidget *pai, const char *nome, int maximo = 9999, int minimo = 0, int inicial = 0)
{
    auto *s = criar<QSpinBox>(pai, nome);
    // The range goes first because setValue cuts to the range in force. A new QSpinBox stops at
    // 99, so a larger starting value set before this would be lost.
    s->setRange(minimo, maximo);
    s->setValue(inicial);
    return s;
}

}

// Creates the controls tab by tab, then the button bar, then makes most of the connections.
// Geracao must be filled in beforehand, since it decides which tab and export choices show and
// what some captions say. It must run before guardarPropriedades, which copies the control
// pointers assigned here.
void TRelatorioBase::montarFormulario()
{
    // The page control and the button bar stand on the window layer, inside the margins a
    // window's layout would keep; each page lays its own controls out.
    const QStyle *estilo = style();
    setContentsMargins(estilo->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this),
                       estilo->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, this),
                       estilo->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this),
                       estilo->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, this));
    // Used twice in the button bar: as the gap above it and as the gap between its buttons.
    const int espaco = estilo->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    pgcInfo = criar<QTabWidget>(this, "pgcInfo");
    ui::setAlign(pgcInfo, ui::Align::Client);
    pgnOpcoes = criar<ui::TabSheet>(pgcInfo, "pgnOpcoes");
    pgnElementos = criar<ui::TabSheet>(pgcInfo, "pgnElementos");
    pgnImpressora = criar<ui::TabSheet>(pgcInfo, "pgnImpressora");
    pgnModelo = criar<ui::TabSheet>(pgcInfo, "pgnModelo");
    pgnExportacao = criar<ui::TabSheet>(pgcInfo, "pgnExportacao");
    pgcInfo->addTab(pgnOpcoes, QStringLiteral("Opções"));
    pgcInfo->addTab(pgnElementos, QStringLiteral("Elementos"));
    pgcInfo->addTab(pgnImpressora, QStringLiteral("Impressora"));
    pgcInfo->addTab(pgnModelo, QStringLiteral("Modelo"));
    pgcInfo->addTab(pgnExportacao, QStringLiteral("Exportação"));
    // The tab is hidden, not left out, so its controls exist in either case: guardarPropriedades
    // registers them, and the text-layout job reads the printer from cbxImpressora. The tab must
    // be added first, or indexOf would not find it.
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnImpressora), Geracao.AbaImpressora);

    // Opções.
    auto *opcoes = new QGridLayout(pgnOpcoes);
    clbCampos = criar<QListWidget>(pgnOpcoes, "clbCampos");
    // Items can be dragged to a new place within the list, which is how the operator changes their
    // sequence.
    clbCampos->setDragDropMode(QAbstractItemView::InternalMove);
    memFiltro = criar<QPlainTextEdit>(pgnOpcoes, "memFiltro");
    // The operator doesn't type here; the text comes from the filter button's handler or from the
    // registry.
    memFiltro->setReadOnly(true);
    memFiltro->setLineWrapMode(QPlainTextEdit::NoWrap);
    btnFiltro = botao(pgnOpcoes, "btnFiltro", QStringLiteral("&Alterar filtro..."));
    cbxIgnorarFiltro = caixa(pgnOpcoes, "cbxIgnorarFiltro", QStringLiteral("&Ignorar filtro"));
    lblOrdem = new QLabel(QStringLiteral("Ordem"), pgnOpcoes);
    lblOrdem->setObjectName(QStringLiteral("lblOrdem"));
    opcoes->addWidget(lblOrdem, 0, 0);
    // The list spans rows 1 to 3, beside the filter text, its button and its check box.
    opcoes->addWidget(clbCampos, 1, 0, 3, 1);
    opcoes->addWidget(criar<QLabel>(pgnOpcoes, "lblFiltro"), 0, 1);
    // This label has no field in the class, so it is fetched by the name it was just given.
    pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro"))->setText(QStringLiteral("Filtro"));
    opcoes->addWidget(memFiltro, 1, 1);
    opcoes->addWidget(btnFiltro, 2, 1);
    opcoes->addWidget(cbxIgnorarFiltro, 3, 1);

    // Elementos.
    auto *elementos = new QGridLayout(pgnElementos);
    edtTitulo = criar<QPlainTextEdit>(pgnElementos, "edtTitulo");
    cbxEmpresa = caixa(pgnElementos, "cbxEmpresa", QStringLiteral("Não mostrar nome da empresa"));
    cbxCNPJ = caixa(pgnElementos, "cbxCNPJ", QStringLiteral("Mostrar CNPJ"));
    cbxIdentificacao = caixa(pgnElementos, "cbxIdentificacao", QStringLiteral("Não mostrar identificação do relatório"));
    cbxData = caixa(pgnElementos, "cbxData", QStringLiteral("Não mostrar data de impressão"));
    cbxHora = caixa(pgnElementos, "cbxHora", QStringLiteral("Não mostrar hora de impressão"));
    cbxOpcoes = caixa(pgnElementos, "cbxOpcoes", QStringLiteral("Não mostrar opções de impressão"));
    cbxPagina = caixa(pgnElementos, "cbxPagina", QStringLiteral("Não mostrar número da página."));
    auto *local = escolha(pgnElementos, "pnlLocalNoPagina", QStringLiteral("Mostrar no:"), rbtRodape, "rbtRodape",
                          QStringLiteral("Rodapé"), rbtCabecalho, "rbtCabecalho", QStringLiteral("Cabeçalho"));
    cbxRepetir = caixa(pgnElementos, "cbxRepetir", QStringLiteral("Imprimir cabeçalho do relatório em todas as páginas"));
    // Spacing and font sizes in report units; 0 for the font measures it on the canvas.
    pplSepInfoCab = numero(pgnElementos, "pplSepInfoCab", 99, 0, 12);
    pplFonteAltura = numero(pgnElementos, "pplFonteAltura", 99);
    pplFonteLargura = numero(pgnElementos, "pplFonteLargura", 99);
    // Two columns of boxes and the spin boxes on one row: the tab stays short enough for the
    // window to fit the main window's area at its starting size.
    edtTitulo->setFixedHeight(edtTitulo->fontMetrics().lineSpacing() * 3 + 2 * edtTitulo->frameWidth() + 8);
    elementos->addWidget(new QLabel(QStringLiteral("Título"), pgnElementos), 0, 0, 1, 2);
    elementos->addWidget(edtTitulo, 1, 0, 1, 2);
    // The sequence in this array sets the place on the tab: rows 2 to 5 of the first column, then
    // the same rows of the second. cbxPagina, at index 6, lands in row 2 + 6 % 4 = 4, column 6 / 4
    // = 1.
    const QWidget *caixas[] = {cbxEmpresa, cbxCNPJ, cbxIdentificacao, cbxData, cbxHora, cbxOpcoes, cbxPagina, cbxRepetir};
    // The bound must follow the size of the array. Eight boxes end at row 5, which leaves row 6
    // free for the page-number place and the spin boxes.
    for (int i = 0; i < 8; ++i)
        elementos->addWidget(const_cast<QWidget *>(caixas[i]), 2 + i % 4, i / 4);
    elementos->addWidget(local, 6, 0);
    auto *espacos = new QHBoxLayout;
    espacos->addWidget(new QLabel(QStringLiteral("Espaçamento:"), pgnElementos));
    espacos->addWidget(pplSepInfoCab);
    espacos->addSpacing(12);
    espacos->addWidget(new QLabel(QStringLiteral("Fonte: Altura"), pgnElementos));
    espacos->addWidget(pplFonteAltura);
    espacos->addWidget(new QLabel(QStringLiteral("Largura"), pgnElementos));
    espacos->addWidget(pplFonteLargura);
    espacos->addStretch();
    elementos->addLayout(espacos, 6, 1);
    // Row 7 is empty and takes the spare height, which keeps the controls together at the top.
    elementos->setRowStretch(7, 1);

    // Impressora: paper, margins, orientation and font are shown only by reports that use them.
    auto *impressora = new QVBoxLayout(pgnImpressora);
    cbxImpressora = criar<QComboBox>(pgnImpressora, "cbxImpressora");
    PaperSizeGB = grupo(pgnImpressora, "PaperSizeGB", QStringLiteral("Papel"));
    auto *papel = new QFormLayout(PaperSizeGB);
    pplTamanho = criar<QComboBox>(PaperSizeGB, "pplTamanho");
    cbxAjAreaPapel = caixa(PaperSizeGB, "cbxAjAreaPapel", QStringLiteral("Ajustar área de impressão"));
    // Without explicit limits a box runs from 0 to 9999, and a value restored from the registry is
    // cut to that range too.
    pplLargura = numero(PaperSizeGB, "pplLargura");
    pplAltura = numero(PaperSizeGB, "pplAltura");
    papel->addRow(pplTamanho);
    papel->addRow(cbxAjAreaPapel);
    papel->addRow(QStringLiteral("Largura"), pplLargura);
    papel->addRow(QStringLiteral("Altura"), pplAltura);
    MarginsGB = grupo(pgnImpressora, "MarginsGB", QStringLiteral("Margens"));
    auto *margens = new QFormLayout(MarginsGB);
    mrgSuperior = numero(MarginsGB, "mrgSuperior");
    mrgInferior = numero(MarginsGB, "mrgInferior");
    mrgEsquerda = numero(MarginsGB, "mrgEsquerda");
    mrgDireita = numero(MarginsGB, "mrgDireita");
    margens->addRow(QStringLiteral("Superior"), mrgSuperior);
    margens->addRow(QStringLiteral("Inferior"), mrgInferior);
    margens->addRow(QStringLiteral("Esquerda"), mrgEsquerda);
    margens->addRow(QStringLiteral("Direita"), mrgDireita);
    oriTipo = escolha(pgnImpressora, "oriTipo", QStringLiteral("Orientação"), oriRetrato, "oriRetrato",
                      QStringLiteral("Retrato"), oriPaisagem, "oriPaisagem", QStringLiteral("Paisagem"));
    btnFonte = botao(pgnImpressora, "btnFonte", QStringLiteral("Fonte..."));
    // A braced list in a range-for needs one element type, hence the casts to QWidget; the
    // sequence is the one shown from top to bottom.
    for (QWidget *w : {static_cast<QWidget *>(cbxImpressora), static_cast<QWidget *>(PaperSizeGB),
                       static_cast<QWidget *>(MarginsGB), static_cast<QWidget *>(oriTipo),
                       static_cast<QWidget *>(btnFonte)})
        impressora->addWidget(w);
    // Hidden controls still hold their values, and guardarPropriedades registers the paper, margin
    // and orientation ones whether or not they are shown.
    PaperSizeGB->hide();
    MarginsGB->hide();
    oriTipo->hide();
    btnFonte->hide();

    // Modelo: the column choice of a generated layout in pnlCampos, the stored model below it.
    auto *modelo = new QGridLayout(pgnModelo);
    pnlCampos = criar<QWidget>(pgnModelo, "pnlCampos");
    auto *campos = new QGridLayout(pnlCampos);
    // Without margins of its own, the panel lines up with the stored-model row beneath it.
    campos->setContentsMargins(0, 0, 0, 0);
    lbxSim = criar<QListWidget>(pnlCampos, "lbxSim");
    lbxNao = criar<QListWidget>(pnlCampos, "lbxNao");
    // Several columns can be moved between the lists at once. The sum and mask handlers below do
    // nothing unless exactly one is selected in lbxSim.
    lbxSim->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbxNao->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnNao = seta(pnlCampos, "btnNao", QStringLiteral(">"));
    btnTodosNao = seta(pnlCampos, "btnTodosNao", QStringLiteral(">>"));
    btnSim = seta(pnlCampos, "btnSim", QStringLiteral("<"));
    btnTodosSim = seta(pnlCampos, "btnTodosSim", QStringLiteral("<<"));
    btnAcima = seta(pnlCampos, "btnAcima", QStringLiteral("↑"));
    btnAbaixo = seta(pnlCampos, "btnAbaixo", QStringLiteral("↓"));
    cbxSomar = caixa(pnlCampos, "cbxSomar", QStringLiteral("Somar"));
    edtMascara = criar<QLineEdit>(pnlCampos, "edtMascara");
    edtEspColuna = numero(pnlCampos, "edtEspColuna", 99, 1, 4);
    cbxUsarModelo = caixa(pgnModelo, "cbxUsarModelo", QStringLiteral("Usar este modelo"));
    edtModelo = criar<QComboBox>(pgnModelo, "edtModelo");
    // The operator may type a name that isn't in the list; PrepararFTO takes the current text and
    // looks it up in Modelos.
    edtModelo->setEditable(true);
    btnEditarModelo = botao(pgnModelo, "btnEditarModelo", QStringLiteral("Editar modelo..."));
    // With this policy Qt builds the context menu from the actions added to the control, so no
    // menu object is needed.
    edtModelo->setContextMenuPolicy(Qt::ActionsContextMenu);
    opmExcluirModelo = acao(edtModelo, "opmExcluirModelo", QStringLiteral("Excluir este modelo"));
    opmExportarModelo = acao(edtModelo, "opmExportarModelo", QStringLiteral("Exportar..."));
    opmImportarModelo = acao(edtModelo, "opmImportarModelo", QStringLiteral("Importar..."));
    edtModelo->addActions({opmExcluirModelo, opmExportarModelo, opmImportarModelo});
    // Menu handlers show what they raise; nothing leaves through the event loop.
    auto protegido = [this](void (TRelatorioBase::*acao)(), const char *nome) {
        // The returned closure lives as long as its connection, well after this method ends, so it
        // copies the method pointer and the name pointer. The name must therefore be a string
        // literal or something else that lasts as long.
        return [this, acao, nome] {
            try {
                (this->*acao)();
            } catch (const std::exception &e) {
                MostrarExcecaoNucleo(this, e, metodo(nome));
            }
        };
    };
    // The clicked and triggered signals carry a bool that the closure doesn't take; Qt drops it.
    // With the window as context object, the connections end when the window does.
    connect(btnEditarModelo, &QPushButton::clicked, this,
            protegido(&TRelatorioBase::btnEditarModeloClick, "btnEditarModeloClick"));
    connect(opmExcluirModelo, &QAction::triggered, this,
            protegido(&TRelatorioBase::opmExcluirModeloClick, "opmExcluirModeloClick"));
    connect(opmExportarModelo, &QAction::triggered, this,
            protegido(&TRelatorioBase::opmExportarModeloClick, "opmExportarModeloClick"));
    connect(opmImportarModelo, &QAction::triggered, this,
            protegido(&TRelatorioBase::opmImportarModeloClick, "opmImportarModeloClick"));
    auto *setas = new QVBoxLayout;
    for (QToolButton *b : {btnNao, btnTodosNao, btnSim, btnTodosSim, btnAcima, btnAbaixo})
        setas->addWidget(b);
    campos->addWidget(new QLabel(QStringLiteral("Mostrar"), pnlCampos), 0, 0);
    campos->addWidget(new QLabel(QStringLiteral("Não Mostrar"), pnlCampos), 0, 2);
    campos->addWidget(lbxSim, 1, 0);
    campos->addLayout(setas, 1, 1);
    campos->addWidget(lbxNao, 1, 2);
    campos->addWidget(cbxSomar, 2, 0);
    campos->addWidget(new QLabel(QStringLiteral("Máscara:"), pnlCampos), 3, 0);
    campos->addWidget(edtMascara, 3, 1, 1, 2);
    campos->addWidget(new QLabel(QStringLiteral("Espaço entre colunas:"), pnlCampos), 4, 0);
    campos->addWidget(edtEspColuna, 4, 1, 1, 2);
    modelo->addWidget(pnlCampos, 0, 0, 1, 3);
    modelo->addWidget(cbxUsarModelo, 5, 0);
    auto *escolhaDoModelo = new QHBoxLayout;
    escolhaDoModelo->addWidget(edtModelo, 1);
    escolhaDoModelo->addWidget(btnEditarModelo);
    modelo->addLayout(escolhaDoModelo, 5, 1, 1, 2);

    // Exportação.
    auto *exportacao = new QVBoxLayout(pgnExportacao);
    cbxExportar = caixa(pgnExportacao, "cbxExportar", QStringLiteral("Exportar relatório"));
    gbxExportacao = criar<QGroupBox>(pgnExportacao, "gbxExportacao");
    auto *tipos = new QGridLayout(gbxExportacao);
    rbtTexto = radio(gbxExportacao, "rbtTexto", QStringLiteral("Texto"));
    rbtHTML = radio(gbxExportacao, "rbtHTML", QStringLiteral("HTML"));
    rbtRTF = radio(gbxExportacao, "rbtRTF", QStringLiteral("Rich Text (Word)"));
    // Caption and export type of this button both come from Geracao: LegendaDoExcel here and
    // TipoDoExcel in the extension table below. They have to describe the same format.
    rbtExcel = radio(gbxExportacao, "rbtExcel", Geracao.LegendaDoExcel);
    rbtExcelXML = radio(gbxExportacao, "rbtExcelXML", QStringLiteral("Excel (XML)"));
    rbtJPEG = radio(gbxExportacao, "rbtJPEG", Geracao.LegendaDoJPEG);
    rbtPDF = radio(gbxExportacao, "rbtPDF", QStringLiteral("PDF"));
    // PDF is the starting choice, and the shared parent keeps a single type checked.
    rbtPDF->setChecked(true);
    // Counts the buttons actually placed, so a skipped one leaves no hole. With ExcelXML, JPEG is
    // number 5 (row 2, column 1) and PDF number 6 (row 3, column 0). Without it, they are 4 and 5
    // and share row 2. Row 4 is free for the e-mail box in both cases.
    int i = 0;
    for (QRadioButton *r : {rbtTexto, rbtHTML, rbtRTF, rbtExcel, rbtExcelXML, rbtJPEG, rbtPDF}) {
        if (r == rbtExcelXML && !Geracao.ExcelXML) {
            // The button still exists as a child of the group, so without hiding it would be drawn
            // outside the layout, over the others.
            r->hide();
            continue;
        }
        tipos->addWidget(r, i / 2, i % 2);
        ++i;
    }
    cbxEmail = caixa(gbxExportacao, "cbxEmail", QStringLiteral("Enviando como anexo por e-mail"));
    edtExportacao = criar<QLineEdit>(gbxExportacao, "edtExportacao");
    btnArquivoExportacao = botao(gbxExportacao, "btnArquivoExportacao", QStringLiteral("..."));
    btnArquivoExportacao->setToolTip(QStringLiteral("Nome do arquivo a ser gerado"));
    // Keeps the button just wide enough for its three dots plus some padding, so the file name
    // gets the rest of the row.
    btnArquivoExportacao->setMaximumWidth(btnArquivoExportacao->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    auto *arquivo = new QHBoxLayout;
    arquivo->addWidget(edtExportacao, 1);
    arquivo->addWidget(btnArquivoExportacao);
    tipos->addWidget(cbxEmail, 4, 0, 1, 2);
    tipos->addLayout(arquivo, 5, 0, 1, 2);
    // Where the type asks for its file, the window keeps no name of its own.
    edtExportacao->setVisible(Geracao.ExportaPeloNome);
    btnArquivoExportacao->setVisible(Geracao.ExportaPeloNome);
    exportacao->addWidget(cbxExportar);
    exportacao->addWidget(gbxExportacao);

    pnlBotoes = CriarPainelAlinhado(this, QStringLiteral("pnlBotoes"), ui::Align::Bottom);
    btnImprimir = botao(pnlBotoes, "btnImprimir", QStringLiteral("&Imprimir..."));
    btnVisualizar = botao(pnlBotoes, "btnVisualizar", QStringLiteral("&Visualizar"));
    btnCancelar = botao(pnlBotoes, "btnCancelar", QStringLiteral("Fechar"));
    auto *botoes = new QHBoxLayout(pnlBotoes);
    // The window's own margins already cover the sides and the bottom; the bar adds a gap just
    // between itself and the pages.
    botoes->setContentsMargins(0, espaco, 0, 0);
    botoes->setSpacing(espaco);
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(btnCancelar);
    AjustarAoConteudo(pnlBotoes);
    AcompanharTamanhoMinimo(this);

    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    // The signal's own bool is the checked state, false for a plain button. The lambda discards it
    // and passes a fixed true.
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(true); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    // TextoSemFiltro is a text for display, not a filter: it is taken out before editing and put
    // back when the edited filter is empty. EditarFiltro works on the local copy, so the memo
    // stays as it was unless the call returns true.
    connect(btnFiltro, &QPushButton::clicked, this, [this] {
        QString filtro = memFiltro->toPlainText();
        if (filtro.startsWith(TextoSemFiltro))
            filtro.clear();
        if (EditarFiltro(filtro, Campos, &CamposExtras)) {
            memFiltro->setPlainText(filtro.isEmpty() ? TextoSemFiltro : filtro);
            // An accepted filter is put to use at once, even if the operator had chosen to ignore
            // the previous one.
            cbxIgnorarFiltro->setChecked(false);
        }
    });
    // The toggled signal also fires when code changes a box, so restoring values from the registry
    // refreshes the controls as a click does.
    for (QCheckBox *c : {cbxExportar, cbxEmail, cbxUsarModelo})
        connect(c, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    connect(edtExportacao, &QLineEdit::textChanged, this, [this] { AtualizarControles(); });
    connect(btnArquivoExportacao, &QPushButton::clicked, this, [this] {
        // Same rule as for the menu handlers: the error is shown here and doesn't travel on into
        // Qt's event loop.
        try {
            edtExportacaoDialogo();
        } catch (const std::exception &e) {
            MostrarExcecaoNucleo(this, e, metodo("edtExportacaoDialogo"));
        }
    });
    // Typing or choosing a name ticks the box and clearing it unticks it. The explicit refresh is
    // needed because setChecked signals nothing when the state stays the same: going from "A" to
    // "AB" leaves the box ticked and would otherwise update no control.
    connect(edtModelo, &QComboBox::editTextChanged, this, [this](const QString &texto) {
        cbxUsarModelo->setChecked(!texto.isEmpty());
        AtualizarControles();
    });
    // A type whose extension the file name doesn't have clears the name.
    const std::pair<QRadioButton *, TTipoExportacao> extensoes[] = {
        {rbtTexto, TTipoExportacao::Texto}, {rbtHTML, TTipoExportacao::HTML}, {rbtRTF, TTipoExportacao::RTF},
        {rbtExcel, Geracao.TipoDoExcel},   {rbtExcelXML, TTipoExportacao::ExcelXML},
        {rbtJPEG, TTipoExportacao::JPEG},   {rbtPDF, TTipoExportacao::PDF}};
    // The extension is worked out once per button and kept in its closure. The clicked signal
    // doesn't fire on setChecked, so restoring the saved type from the registry leaves the saved
    // file name alone.
    for (const auto &[r, tipo] : extensoes)
        connect(r, &QRadioButton::clicked, this, [this, ext = ExtensaoAceita(tipo)] {
            if (!edtExportacao->text().endsWith(ext, Qt::CaseInsensitive))
                edtExportacao->clear();
        });
    // strOrdem is what the registry keeps, so it follows the list. The signal also fires for
    // changes made by code, so ticking items of this list from elsewhere rewrites strOrdem too.
    connect(clbCampos, &QListWidget::itemChanged, this, [this] { strOrdem = OrdemMarcada(); });
    // The state of the column controls depends on the tab in view and on both selections, so the
    // three signals lead to the same refresh.
    connect(pgcInfo, &QTabWidget::currentChanged, this, [this] { AtualizarControlesDoModelo(); });
    connect(lbxSim, &QListWidget::itemSelectionChanged, this, [this] { AtualizarControlesDoModelo(); });
    connect(lbxNao, &QListWidget::itemSelectionChanged, this, [this] { AtualizarControlesDoModelo(); });
    auto mover = [this](QListWidget *de, QListWidget *para) {
        // The row is noted before the move, since the items are gone from the list afterwards.
        // Selecting it again lands on the item that slid into the place: moving row 2 of five
        // leaves the former row 3 selected, ready for another click. With no selection, the row is
        // -1.
        const int primeiro = de->selectedItems().isEmpty() ? -1 : de->row(de->selectedItems().first());
        MoverSelecionados(de, para);
        SelecionarItem(de, primeiro);
    };
    // The helper is a local variable, so the slot keeps its own copy; a reference would dangle
    // once this method returns.
    connect(btnNao, &QToolButton::clicked, this, [=, this] { mover(lbxSim, lbxNao); });
    connect(btnSim, &QToolButton::clicked, this, [=, this] { mover(lbxNao, lbxSim); });
    connect(lbxSim, &QListWidget::itemDoubleClicked, this, [=, this] { mover(lbxSim, lbxNao); });
    connect(lbxNao, &QListWidget::itemDoubleClicked, this, [=, this] { mover(lbxNao, lbxSim); });
    auto todos = [this](QListWidget *de, QListWidget *para) {
        // takeItem removes row 0 and hands over its ownership, and addItem passes that to the
        // other list. The remaining rows shift up, so taking row 0 until none is left keeps their
        // sequence, after what the other list already held.
        while (de->count() > 0)
            para->addItem(de->takeItem(0));
        SelecionarItem(de, 0);
    };
    connect(btnTodosNao, &QToolButton::clicked, this, [=, this] { todos(lbxSim, lbxNao); });
    connect(btnTodosSim, &QToolButton::clicked, this, [=, this] { todos(lbxNao, lbxSim); });
    // Moves one shown column by passo rows, -1 for up and 1 for down. With several selected, just
    // the first one returned by Qt moves.
    auto trocar = [this](int passo) {
        const auto sel = lbxSim->selectedItems();
        if (sel.isEmpty())
            return;
        const int de = lbxSim->row(sel.first());
        const int para = de + passo;
        // At either end nothing happens: row 0 going up gives -1, and in a list of five, row 4
        // going down gives 5.
        if (para < 0 || para >= lbxSim->count())
            return;
        // The target needs no correction after the removal. Moving row 1 down, the old row 2
        // slides to 1 and inserting at 2 puts the item right after it.
        QListWidgetItem *item = lbxSim->takeItem(de);
        lbxSim->insertItem(para, item);
        // Removing a selected item can make Qt select a neighbour. Clearing first leaves the moved
        // item alone selected, so repeated clicks carry on with it.
        lbxSim->clearSelection();
        item->setSelected(true);
        AtualizarControlesDoModelo();
    };
    connect(btnAcima, &QToolButton::clicked, this, [=] { trocar(-1); });
    connect(btnAbaixo, &QToolButton::clicked, this, [=] { trocar(1); });
    // Listens to clicked, not toggled, so setting the box by code to show a column's state doesn't
    // mark or unmark a sum.
    connect(cbxSomar, &QCheckBox::clicked, this, [this](bool marcado) {
        const auto sel = lbxSim->selectedItems();
        if (sel.size() != 1)
            return;
        // Sums, like the masks below, are looked up by the column's text in the list, so moving a
        // column between or within the lists doesn't lose them.
        marcado ? MarcarSoma(sel.first()->text()) : DesmarcarSoma(sel.first()->text());
    });
    // Fires on Enter or when the field loses focus, so the mask is stored once the operator has
    // finished typing and not at each key.
    connect(edtMascara, &QLineEdit::editingFinished, this, [this] {
        const auto sel = lbxSim->selectedItems();
        if (sel.size() != 1)
            return;
        // An emptied field removes the column's entry, so Mascaras gets no blank masks from here.
        if (edtMascara->text().isEmpty())
            Mascaras.remove(sel.first()->text());
        else
            Mascaras[sel.first()->text()] = edtMascara->text();
    });
}

// Gives the error display a qualified name: nome "edtExportacaoDialogo" becomes Geracao.Classe,
// "::" and that name. The class comes from Geracao, so the base code reports the name configured
// for the report.
QString TRelatorioBase::metodo(const char *nome) const
{
    return QString::fromLatin1(Geracao.Classe) + QStringLiteral("::") + QString::fromLatin1(nome);
}

// Registers each property in Memoria as a name with a function to read it and one to write it.
// Must run after montarFormulario, because the helpers copy the control pointers as they are at
// this moment. The names identify the stored values, so changing one cuts it off from what was
// saved before.
void TRelatorioBase::guardarPropriedades()
{
    auto booleano = [this](const char *nome, QAbstractButton *b) {
        Memoria.addBoolean(QString::fromLatin1(nome), [b] { return b->isChecked(); }, [b](bool v) { b->setChecked(v); });
    };
    auto inteiro = [this](const char *nome, QSpinBox *s) {
        Memoria.addInteger(QString::fromLatin1(nome), [s] { return s->value(); }, [s](int v) { s->setValue(v); });
    };
    booleano("cbxEmpresa.Checked", cbxEmpresa);
    booleano("cbxIdentificacao.Checked", cbxIdentificacao);
    booleano("cbxOpcoes.Checked", cbxOpcoes);
    booleano("cbxPagina.Checked", cbxPagina);
    booleano("cbxData.Checked", cbxData);
    booleano("cbxHora.Checked", cbxHora);
    booleano("cbxExportar.Checked", cbxExportar);
    booleano("cbxRepetir.Checked", cbxRepetir);
    // Writing the name back fires textChanged, which refreshes the controls as typing does.
    Memoria.addText(QStringLiteral("edtExportacao.FileName"), [this] { return edtExportacao->text(); },
                    [this](const QString &v) { edtExportacao->setText(v); });
    // Lines are split and joined on the same character, so the text comes back unchanged; an empty
    // memo becomes one empty line and returns empty. The text for "no filter" is stored as it
    // stands, and the filter button recognises it again.
    Memoria.addStrings(QStringLiteral("memFiltro.Lines"), [this] { return memFiltro->toPlainText().split(u'\n'); },
                       [this](const QStringList &v) { memFiltro->setPlainText(v.join(u'\n')); });
    booleano("cbxIgnorarFiltro.Checked", cbxIgnorarFiltro);
    // The font is kept as the single text that QFont writes and reads back.
    Memoria.addText(QStringLiteral("dlgFonte.Font"), [this] { return Fonte.toString(); },
                    [this](const QString &v) { Fonte.fromString(v); });
    // Qt ignores unchecking the checked button of an exclusive group, so a stored false does no
    // harm. The choice changes when the button with a stored true is reached, which unchecks the
    // others. The sequence of these entries therefore doesn't matter.
    booleano("rbtExcel.Checked", rbtExcel);
    booleano("rbtHTML.Checked", rbtHTML);
    booleano("rbtRTF.Checked", rbtRTF);
    inteiro("pplAltura.Value", pplAltura);
    inteiro("pplLargura.Value", pplLargura);
    inteiro("mrgDireita.Value", mrgDireita);
    inteiro("mrgEsquerda.Value", mrgEsquerda);
    inteiro("mrgInferior.Value", mrgInferior);
    inteiro("mrgSuperior.Value", mrgSuperior);
    // Two buttons stored as one number: 1 is Paisagem, and another value selects Retrato. Checking
    // one unchecks the other, so one call is enough.
    Memoria.addInteger(QStringLiteral("oriTipo.ItemIndex"), [this] { return oriPaisagem->isChecked() ? 1 : 0; },
                       [this](int v) { (v == 1 ? oriPaisagem : oriRetrato)->setChecked(true); });
    // Stored as a position, so the list must have its items before the value is restored. An index
    // beyond the last item leaves the combo with nothing selected.
    Memoria.addInteger(QStringLiteral("pplTamanho.ItemIndex"), [this] { return pplTamanho->currentIndex(); },
                       [this](int v) { pplTamanho->setCurrentIndex(v); });
    booleano("cbxAjAreaPapel.Checked", cbxAjAreaPapel);
    // The printer is likewise kept by its place in the list, not by its name.
    Memoria.addInteger(QStringLiteral("cbxImpressora.ItemIndex"), [this] { return cbxImpressora->currentIndex(); },
                       [this](int v) { cbxImpressora->setCurrentIndex(v); });
    inteiro("edtEspColuna.Value", edtEspColuna);
    booleano("cbxCNPJ.Checked", cbxCNPJ);
    booleano("rbtJPEG.Checked", rbtJPEG);
    booleano("rbtTexto.Checked", rbtTexto);
    Memoria.addStrings(QStringLiteral("edtTitulo.Lines"), [this] { return edtTitulo->toPlainText().split(u'\n'); },
                       [this](const QStringList &v) { edtTitulo->setPlainText(v.join(u'\n')); });
    // Goes straight to the field; the ticks of clbCampos are not touched by this entry.
    Memoria.addStrings(QStringLiteral("strOrdem.Strings"), [this] { return strOrdem; },
                       [this](const QStringList &v) { strOrdem = v; });
    inteiro("pplSepInfoCab.Value", pplSepInfoCab);
    booleano("rbtRodape.Checked", rbtRodape);
    booleano("rbtCabecalho.Checked", rbtCabecalho);
    inteiro("pplFonteLargura.Value", pplFonteLargura);
    inteiro("pplFonteAltura.Value", pplFonteAltura);
    booleano("rbtPDF.Checked", rbtPDF);
    booleano("cbxEmail.Checked", cbxEmail);
    // Hooked in for after the restore, so MemoriaRestorePlacement can work with the values already
    // back in the controls.
    Memoria.afterRestore = [this] { MemoriaRestorePlacement(); };
}

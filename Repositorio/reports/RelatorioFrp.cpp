#include "Repositorio/reports/RelatorioFrp.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/forms/FiltroEdicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/reports/Impressao.h"
#include "Repositorio/reports/LayoutGerado.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"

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
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

template <class W> W *criar(QWidget *pai, const char *nome)
{
    auto *w = new W(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = criar<QCheckBox>(pai, nome);
    c->setText(texto);
    return c;
}

QRadioButton *radio(QWidget *pai, const char *nome, const QString &texto)
{
    auto *r = criar<QRadioButton>(pai, nome);
    r->setText(texto);
    return r;
}

QSpinBox *numero(QWidget *pai, const char *nome, int maximo = 9999)
{
    auto *s = criar<QSpinBox>(pai, nome);
    s->setRange(0, maximo);
    return s;
}

QToolButton *seta(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = criar<QToolButton>(pai, nome);
    b->setText(texto);
    return b;
}

}

QString ChaveDoTitulo(const QString &titulo)
{
    QString chave = titulo;
    chave.replace(u':', u' ');
    return chave;
}

TRelatorioFrp::TRelatorioFrp(QWidget *dono, bool inicializar) : TJanela(dono, false)
{
    setObjectName(QStringLiteral("RelatorioFrp"));
    setWindowTitle(QStringLiteral("RelatorioFrp"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(393, 272);
    Fonte = QFont(QStringLiteral("Arial"));
    Fonte.setPointSizeF(8);
    montarFormulario();
    guardarPropriedades();
    Campos.setConnection(ModuloDados ? &ModuloDados->Empresa : nullptr);
    Campos.setCommandTimeout(0);
    Campos.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        ModuloDados->LigarDataSet(Campos);
    Campos.afterOpen.chain([this](db::Dataset &d) { AplicarRotulos(d); });
    if (inicializar)
        Inicializar();
}

TRelatorioFrp::~TRelatorioFrp()
{
    delete TelaDeVisualizacao;
}

void TRelatorioFrp::montarFormulario()
{
    pgcInfo = criar<QTabWidget>(this, "pgcInfo");
    pgnOpcoes = criar<QWidget>(pgcInfo, "pgnOpcoes");
    pgnElementos = criar<QWidget>(pgcInfo, "pgnElementos");
    pgnImpressora = criar<QWidget>(pgcInfo, "pgnImpressora");
    pgnModelo = criar<QWidget>(pgcInfo, "pgnModelo");
    pgnExportacao = criar<QWidget>(pgcInfo, "pgnExportacao");
    pgcInfo->addTab(pgnOpcoes, QStringLiteral("Opções"));
    pgcInfo->addTab(pgnElementos, QStringLiteral("Elementos"));
    pgcInfo->addTab(pgnImpressora, QStringLiteral("Impressora"));
    pgcInfo->addTab(pgnModelo, QStringLiteral("Modelo"));
    pgcInfo->addTab(pgnExportacao, QStringLiteral("Exportação"));

    // Opções.
    auto *opcoes = new QGridLayout(pgnOpcoes);
    clbCampos = criar<QListWidget>(pgnOpcoes, "clbCampos");
    clbCampos->setDragDropMode(QAbstractItemView::InternalMove);
    memFiltro = criar<QPlainTextEdit>(pgnOpcoes, "memFiltro");
    memFiltro->setReadOnly(true);
    memFiltro->setLineWrapMode(QPlainTextEdit::NoWrap);
    btnFiltro = criar<QPushButton>(pgnOpcoes, "btnFiltro");
    btnFiltro->setText(QStringLiteral("&Alterar filtro..."));
    cbxIgnorarFiltro = caixa(pgnOpcoes, "cbxIgnorarFiltro", QStringLiteral("&Ignorar filtro"));
    opcoes->addWidget(new QLabel(QStringLiteral("Ordem"), pgnOpcoes), 0, 0);
    opcoes->addWidget(clbCampos, 1, 0, 3, 1);
    opcoes->addWidget(new QLabel(QStringLiteral("Filtro"), pgnOpcoes), 0, 1);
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
    auto *local = criar<QGroupBox>(pgnElementos, "pnlLocalNoPagina");
    local->setTitle(QStringLiteral("Mostrar no:"));
    auto *localLayout = new QHBoxLayout(local);
    rbtRodape = radio(local, "rbtRodape", QStringLiteral("Rodapé"));
    rbtCabecalho = radio(local, "rbtCabecalho", QStringLiteral("Cabeçalho"));
    rbtRodape->setChecked(true);
    localLayout->addWidget(rbtRodape);
    localLayout->addWidget(rbtCabecalho);
    cbxRepetir = caixa(pgnElementos, "cbxRepetir", QStringLiteral("Imprimir cabeçalho do relatório em todas as páginas"));
    pplSepInfoCab = numero(pgnElementos, "pplSepInfoCab");
    pplFonteAltura = numero(pgnElementos, "pplFonteAltura");
    pplFonteLargura = numero(pgnElementos, "pplFonteLargura");
    int linha = 0;
    elementos->addWidget(new QLabel(QStringLiteral("Titulo"), pgnElementos), linha++, 0);
    elementos->addWidget(edtTitulo, linha++, 0, 1, 2);
    for (QWidget *w : {static_cast<QWidget *>(cbxEmpresa), static_cast<QWidget *>(cbxCNPJ),
                       static_cast<QWidget *>(cbxIdentificacao), static_cast<QWidget *>(cbxData),
                       static_cast<QWidget *>(cbxHora), static_cast<QWidget *>(cbxOpcoes),
                       static_cast<QWidget *>(cbxPagina), static_cast<QWidget *>(local),
                       static_cast<QWidget *>(cbxRepetir)})
        elementos->addWidget(w, linha++, 0, 1, 2);
    elementos->addWidget(new QLabel(QStringLiteral("Espaçamento:"), pgnElementos), linha, 0);
    elementos->addWidget(pplSepInfoCab, linha++, 1);
    elementos->addWidget(new QLabel(QStringLiteral("Fonte: Altura"), pgnElementos), linha, 0);
    elementos->addWidget(pplFonteAltura, linha++, 1);
    elementos->addWidget(new QLabel(QStringLiteral("Largura"), pgnElementos), linha, 0);
    elementos->addWidget(pplFonteLargura, linha++, 1);

    // Impressora: paper, margins, orientation and font are shown only by reports that use them.
    auto *impressora = new QVBoxLayout(pgnImpressora);
    cbxImpressora = criar<QComboBox>(pgnImpressora, "cbxImpressora");
    PaperSizeGB = criar<QGroupBox>(pgnImpressora, "PaperSizeGB");
    PaperSizeGB->setTitle(QStringLiteral("Papel"));
    auto *papel = new QFormLayout(PaperSizeGB);
    pplTamanho = criar<QComboBox>(PaperSizeGB, "pplTamanho");
    cbxAjAreaPapel = caixa(PaperSizeGB, "cbxAjAreaPapel", QStringLiteral("Ajustar área de impressão"));
    pplLargura = numero(PaperSizeGB, "pplLargura");
    pplAltura = numero(PaperSizeGB, "pplAltura");
    papel->addRow(pplTamanho);
    papel->addRow(cbxAjAreaPapel);
    papel->addRow(QStringLiteral("Largura"), pplLargura);
    papel->addRow(QStringLiteral("Altura"), pplAltura);
    MarginsGB = criar<QGroupBox>(pgnImpressora, "MarginsGB");
    MarginsGB->setTitle(QStringLiteral("Margens"));
    auto *margens = new QFormLayout(MarginsGB);
    mrgSuperior = numero(MarginsGB, "mrgSuperior");
    mrgInferior = numero(MarginsGB, "mrgInferior");
    mrgEsquerda = numero(MarginsGB, "mrgEsquerda");
    mrgDireita = numero(MarginsGB, "mrgDireita");
    margens->addRow(QStringLiteral("Superior"), mrgSuperior);
    margens->addRow(QStringLiteral("Inferior"), mrgInferior);
    margens->addRow(QStringLiteral("Esquerda"), mrgEsquerda);
    margens->addRow(QStringLiteral("Direita"), mrgDireita);
    oriTipo = criar<QGroupBox>(pgnImpressora, "oriTipo");
    oriTipo->setTitle(QStringLiteral("Orientação"));
    auto *orientacao = new QHBoxLayout(oriTipo);
    oriRetrato = radio(oriTipo, "oriRetrato", QStringLiteral("Retrato"));
    oriPaisagem = radio(oriTipo, "oriPaisagem", QStringLiteral("Paisagem"));
    oriRetrato->setChecked(true);
    orientacao->addWidget(oriRetrato);
    orientacao->addWidget(oriPaisagem);
    btnFonte = criar<QPushButton>(pgnImpressora, "btnFonte");
    btnFonte->setText(QStringLiteral("Fonte..."));
    for (QWidget *w : {static_cast<QWidget *>(cbxImpressora), static_cast<QWidget *>(PaperSizeGB),
                       static_cast<QWidget *>(MarginsGB), static_cast<QWidget *>(oriTipo),
                       static_cast<QWidget *>(btnFonte)})
        impressora->addWidget(w);
    PaperSizeGB->hide();
    MarginsGB->hide();
    oriTipo->hide();
    btnFonte->hide();

    // Modelo.
    auto *modelo = new QGridLayout(pgnModelo);
    lbxSim = criar<QListWidget>(pgnModelo, "lbxSim");
    lbxNao = criar<QListWidget>(pgnModelo, "lbxNao");
    lbxSim->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbxNao->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnNao = seta(pgnModelo, "btnNao", QStringLiteral(">"));
    btnTodosNao = seta(pgnModelo, "btnTodosNao", QStringLiteral(">>"));
    btnSim = seta(pgnModelo, "btnSim", QStringLiteral("<"));
    btnTodosSim = seta(pgnModelo, "btnTodosSim", QStringLiteral("<<"));
    btnAcima = seta(pgnModelo, "btnAcima", QStringLiteral("↑"));
    btnAbaixo = seta(pgnModelo, "btnAbaixo", QStringLiteral("↓"));
    cbxSomar = caixa(pgnModelo, "cbxSomar", QStringLiteral("Somar"));
    edtMascara = criar<QLineEdit>(pgnModelo, "edtMascara");
    edtEspColuna = numero(pgnModelo, "edtEspColuna");
    cbxUsarModelo = caixa(pgnModelo, "cbxUsarModelo", QStringLiteral("Usar este modelo"));
    edtModelo = criar<QComboBox>(pgnModelo, "edtModelo");
    edtModelo->setEditable(true);
    btnEditarModelo = criar<QPushButton>(pgnModelo, "btnEditarModelo");
    btnEditarModelo->setText(QStringLiteral("Editar modelo..."));
    // There is no report designer: models are stored from generated layouts.
    btnEditarModelo->setEnabled(false);
    edtModelo->setContextMenuPolicy(Qt::ActionsContextMenu);
    opmExcluirModelo = new QAction(QStringLiteral("Excluir este modelo"), edtModelo);
    opmExcluirModelo->setObjectName(QStringLiteral("opmExcluirModelo"));
    opmExportarModelo = new QAction(QStringLiteral("Exportar..."), edtModelo);
    opmExportarModelo->setObjectName(QStringLiteral("opmExportarModelo"));
    opmImportarModelo = new QAction(QStringLiteral("Importar..."), edtModelo);
    opmImportarModelo->setObjectName(QStringLiteral("opmImportarModelo"));
    // Model files are those of the original engines (.frf), which can't be read or written.
    opmExportarModelo->setEnabled(false);
    opmImportarModelo->setEnabled(false);
    edtModelo->addActions({opmExcluirModelo, opmExportarModelo, opmImportarModelo});
    connect(opmExcluirModelo, &QAction::triggered, this, [this] { opmExcluirModeloClick(); });
    auto *setas = new QVBoxLayout;
    for (QToolButton *b : {btnNao, btnTodosNao, btnSim, btnTodosSim, btnAcima, btnAbaixo})
        setas->addWidget(b);
    modelo->addWidget(new QLabel(QStringLiteral("Mostrar"), pgnModelo), 0, 0);
    modelo->addWidget(new QLabel(QStringLiteral("Não Mostrar"), pgnModelo), 0, 2);
    modelo->addWidget(lbxSim, 1, 0);
    modelo->addLayout(setas, 1, 1);
    modelo->addWidget(lbxNao, 1, 2);
    modelo->addWidget(cbxSomar, 2, 0);
    modelo->addWidget(new QLabel(QStringLiteral("Máscara:"), pgnModelo), 3, 0);
    modelo->addWidget(edtMascara, 3, 1, 1, 2);
    modelo->addWidget(new QLabel(QStringLiteral("Espaço entre colunas:"), pgnModelo), 4, 0);
    modelo->addWidget(edtEspColuna, 4, 1, 1, 2);
    modelo->addWidget(cbxUsarModelo, 5, 0);
    modelo->addWidget(edtModelo, 5, 1);
    modelo->addWidget(btnEditarModelo, 5, 2);

    // Exportação.
    auto *exportacao = new QVBoxLayout(pgnExportacao);
    cbxExportar = caixa(pgnExportacao, "cbxExportar", QStringLiteral("Exportar relatório"));
    gbxExportacao = criar<QGroupBox>(pgnExportacao, "gbxExportacao");
    auto *tipos = new QGridLayout(gbxExportacao);
    rbtTexto = radio(gbxExportacao, "rbtTexto", QStringLiteral("Texto"));
    rbtHTML = radio(gbxExportacao, "rbtHTML", QStringLiteral("HTML"));
    rbtRTF = radio(gbxExportacao, "rbtRTF", QStringLiteral("Rich Text (Word)"));
    rbtExcel = radio(gbxExportacao, "rbtExcel", QStringLiteral("Excel (CSV)"));
    rbtExcelXML = radio(gbxExportacao, "rbtExcelXML", QStringLiteral("Excel (XML)"));
    rbtJPEG = radio(gbxExportacao, "rbtJPEG", QStringLiteral("Imagem (JPEG)"));
    rbtPDF = radio(gbxExportacao, "rbtPDF", QStringLiteral("PDF"));
    rbtPDF->setChecked(true);
    int i = 0;
    for (QRadioButton *r : {rbtTexto, rbtHTML, rbtRTF, rbtExcel, rbtExcelXML, rbtJPEG, rbtPDF}) {
        tipos->addWidget(r, i / 2, i % 2);
        ++i;
    }
    cbxEmail = caixa(gbxExportacao, "cbxEmail", QStringLiteral("Enviando como anexo por e-mail"));
    edtExportacao = criar<QLineEdit>(gbxExportacao, "edtExportacao");
    tipos->addWidget(cbxEmail, 4, 0, 1, 2);
    tipos->addWidget(edtExportacao, 5, 0, 1, 2);
    exportacao->addWidget(cbxExportar);
    exportacao->addWidget(gbxExportacao);

    btnImprimir = criar<QPushButton>(this, "btnImprimir");
    btnImprimir->setText(QStringLiteral("&Imprimir..."));
    btnVisualizar = criar<QPushButton>(this, "btnVisualizar");
    btnVisualizar->setText(QStringLiteral("&Visualizar"));
    btnCancelar = criar<QPushButton>(this, "btnCancelar");
    btnCancelar->setText(QStringLiteral("Fechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(btnCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(pgcInfo);
    raiz->addLayout(botoes);

    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(true); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    connect(btnFiltro, &QPushButton::clicked, this, [this] {
        QString filtro = memFiltro->toPlainText();
        if (filtro.startsWith(TextoSemFiltro))
            filtro.clear();
        if (EditarFiltro(filtro, Campos)) {
            memFiltro->setPlainText(filtro.isEmpty() ? TextoSemFiltro : filtro);
            cbxIgnorarFiltro->setChecked(false);
        }
    });
    for (QCheckBox *c : {cbxExportar, cbxEmail, cbxUsarModelo})
        connect(c, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    connect(edtExportacao, &QLineEdit::textChanged, this, [this] { AtualizarControles(); });
    connect(edtModelo, &QComboBox::editTextChanged, this, [this](const QString &texto) {
        cbxUsarModelo->setChecked(!texto.isEmpty());
        AtualizarControles();
    });
    // A type whose extension the file name doesn't have clears the name.
    const std::pair<QRadioButton *, const char *> extensoes[] = {
        {rbtTexto, ".txt"}, {rbtHTML, ".html"}, {rbtRTF, ".rtf"}, {rbtExcel, ".csv"},
        {rbtExcelXML, ".xml"}, {rbtJPEG, ".jpeg"}, {rbtPDF, ".pdf"}};
    for (const auto &[r, ext] : extensoes)
        connect(r, &QRadioButton::clicked, this, [this, ext = QString::fromLatin1(ext)] {
            if (!edtExportacao->text().endsWith(ext, Qt::CaseInsensitive))
                edtExportacao->clear();
        });
    connect(clbCampos, &QListWidget::itemChanged, this, [this] { strOrdem = OrdemMarcada(); });
    connect(pgcInfo, &QTabWidget::currentChanged, this, [this] { AtualizarControlesDoModelo(); });
    connect(lbxSim, &QListWidget::itemSelectionChanged, this, [this] { AtualizarControlesDoModelo(); });
    connect(lbxNao, &QListWidget::itemSelectionChanged, this, [this] { AtualizarControlesDoModelo(); });
    auto mover = [this](QListWidget *de, QListWidget *para) {
        const int primeiro = de->selectedItems().isEmpty() ? -1 : de->row(de->selectedItems().first());
        MoverSelecionados(de, para);
        SelecionarItem(de, primeiro);
    };
    connect(btnNao, &QToolButton::clicked, this, [=, this] { mover(lbxSim, lbxNao); });
    connect(btnSim, &QToolButton::clicked, this, [=, this] { mover(lbxNao, lbxSim); });
    connect(lbxSim, &QListWidget::itemDoubleClicked, this, [=, this] { mover(lbxSim, lbxNao); });
    connect(lbxNao, &QListWidget::itemDoubleClicked, this, [=, this] { mover(lbxNao, lbxSim); });
    auto todos = [this](QListWidget *de, QListWidget *para) {
        while (de->count() > 0)
            para->addItem(de->takeItem(0));
        SelecionarItem(de, 0);
    };
    connect(btnTodosNao, &QToolButton::clicked, this, [=, this] { todos(lbxSim, lbxNao); });
    connect(btnTodosSim, &QToolButton::clicked, this, [=, this] { todos(lbxNao, lbxSim); });
    auto trocar = [this](int passo) {
        const auto sel = lbxSim->selectedItems();
        if (sel.isEmpty())
            return;
        const int de = lbxSim->row(sel.first());
        const int para = de + passo;
        if (para < 0 || para >= lbxSim->count())
            return;
        QListWidgetItem *item = lbxSim->takeItem(de);
        lbxSim->insertItem(para, item);
        lbxSim->clearSelection();
        item->setSelected(true);
        AtualizarControlesDoModelo();
    };
    connect(btnAcima, &QToolButton::clicked, this, [=] { trocar(-1); });
    connect(btnAbaixo, &QToolButton::clicked, this, [=] { trocar(1); });
    connect(cbxSomar, &QCheckBox::clicked, this, [this](bool marcado) {
        const auto sel = lbxSim->selectedItems();
        if (sel.size() != 1)
            return;
        marcado ? MarcarSoma(sel.first()->text()) : DesmarcarSoma(sel.first()->text());
    });
    connect(edtMascara, &QLineEdit::editingFinished, this, [this] {
        const auto sel = lbxSim->selectedItems();
        if (sel.size() != 1)
            return;
        if (edtMascara->text().isEmpty())
            Mascaras.remove(sel.first()->text());
        else
            Mascaras[sel.first()->text()] = edtMascara->text();
    });
}

void TRelatorioFrp::guardarPropriedades()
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
    Memoria.addText(QStringLiteral("edtExportacao.FileName"), [this] { return edtExportacao->text(); },
                    [this](const QString &v) { edtExportacao->setText(v); });
    Memoria.addStrings(QStringLiteral("memFiltro.Lines"), [this] { return memFiltro->toPlainText().split(u'\n'); },
                       [this](const QStringList &v) { memFiltro->setPlainText(v.join(u'\n')); });
    booleano("cbxIgnorarFiltro.Checked", cbxIgnorarFiltro);
    Memoria.addText(QStringLiteral("dlgFonte.Font"), [this] { return Fonte.toString(); },
                    [this](const QString &v) { Fonte.fromString(v); });
    booleano("rbtExcel.Checked", rbtExcel);
    booleano("rbtHTML.Checked", rbtHTML);
    booleano("rbtRTF.Checked", rbtRTF);
    inteiro("pplAltura.Value", pplAltura);
    inteiro("pplLargura.Value", pplLargura);
    inteiro("mrgDireita.Value", mrgDireita);
    inteiro("mrgEsquerda.Value", mrgEsquerda);
    inteiro("mrgInferior.Value", mrgInferior);
    inteiro("mrgSuperior.Value", mrgSuperior);
    Memoria.addInteger(QStringLiteral("oriTipo.ItemIndex"), [this] { return oriPaisagem->isChecked() ? 1 : 0; },
                       [this](int v) { (v == 1 ? oriPaisagem : oriRetrato)->setChecked(true); });
    Memoria.addInteger(QStringLiteral("pplTamanho.ItemIndex"), [this] { return pplTamanho->currentIndex(); },
                       [this](int v) { pplTamanho->setCurrentIndex(v); });
    booleano("cbxAjAreaPapel.Checked", cbxAjAreaPapel);
    Memoria.addInteger(QStringLiteral("cbxImpressora.ItemIndex"), [this] { return cbxImpressora->currentIndex(); },
                       [this](int v) { cbxImpressora->setCurrentIndex(v); });
    inteiro("edtEspColuna.Value", edtEspColuna);
    booleano("cbxCNPJ.Checked", cbxCNPJ);
    booleano("rbtJPEG.Checked", rbtJPEG);
    booleano("rbtTexto.Checked", rbtTexto);
    Memoria.addStrings(QStringLiteral("edtTitulo.Lines"), [this] { return edtTitulo->toPlainText().split(u'\n'); },
                       [this](const QStringList &v) { edtTitulo->setPlainText(v.join(u'\n')); });
    Memoria.addStrings(QStringLiteral("strOrdem.Strings"), [this] { return strOrdem; },
                       [this](const QStringList &v) { strOrdem = v; });
    inteiro("pplSepInfoCab.Value", pplSepInfoCab);
    booleano("rbtRodape.Checked", rbtRodape);
    booleano("rbtCabecalho.Checked", rbtCabecalho);
    inteiro("pplFonteLargura.Value", pplFonteLargura);
    inteiro("pplFonteAltura.Value", pplFonteAltura);
    booleano("rbtPDF.Checked", rbtPDF);
    booleano("cbxEmail.Checked", cbxEmail);
    Memoria.afterRestore = [this] { MemoriaRestorePlacement(); };
}

void TRelatorioFrp::AplicarRotulos(db::Dataset &dataset) const
{
    for (auto i = RotulosDosCampos.begin(); i != RotulosDosCampos.end(); ++i)
        if (db::Field *f = dataset.findField(i.key()))
            f->setDisplayLabel(i.value());
}

void TRelatorioFrp::Inicializar()
{
    PrepararOpcoes();
    PreencherColunas();
    DefinirTitulo();
    pgcInfo->setCurrentWidget(pgnOpcoes);
    InicializarCustomizacao();
    AtualizarControles();
}

void TRelatorioFrp::RegistrarEventosDeScript()
{
    TJanela::RegistrarEventosDeScript();
    if (!CompiladorPascal)
        return;
    const QString assinatura = QStringLiteral("Vsl=TVisualizacao");
    CompiladorPascal->AcrescentarEvento(EventoAoCriarRelatorio, assinatura, this, QStringLiteral("Ao criar relatório"));
    CompiladorPascal->AcrescentarEvento(EventoAoMontarRelatorio, assinatura, this, QStringLiteral("Ao montar relatório"));
}

void TRelatorioFrp::DispararEvento(const QString &evento, bool atualizar)
{
    if (evento != EventoAoCriarRelatorio && evento != EventoAoMontarRelatorio) {
        TJanela::DispararEvento(evento, atualizar);
        return;
    }
    struct Limpar {
        TRelatorioFrp *j;
        ~Limpar()
        {
            delete j->TelaDeVisualizacao;
            j->TelaDeVisualizacao = nullptr;
        }
    } limpar{this};
    if (evento == EventoAoCriarRelatorio) {
        TelaDeVisualizacao = CriarTelaDeVisualizacao();
        if (!TelaDeVisualizacao)
            TelaDeVisualizacao = new TVisualizacaoDeRelatorio(nullptr);
        DesabilitarDataSets();
    } else {
        MontarRelatorio(false, 2);
    }
    QVariantList argumentos{QVariant::fromValue<QObject *>(TelaDeVisualizacao)};
    ExecutarEventoDeScript(evento, &argumentos, false);
    if (atualizar)
        AtualizarControles();
}

void TRelatorioFrp::opmExcluirModeloClick()
{
    const QString nome = edtModelo->currentText();
    if (!Modelos.Localizar(nome))
        throw EErro(QStringLiteral("Modelo '%1' não foi encontrado").arg(nome));
    if (Perguntar(QStringLiteral("Você confirma a exclusão do modelo %1 ?").arg(nome), pbSimNao | pbSegundoBotaoPadrao)
        != rpSim)
        return;
    Modelos.Excluir(nome);
    QSignalBlocker bloqueio(edtModelo);
    const int i = edtModelo->findText(nome);
    if (i >= 0)
        edtModelo->removeItem(i);
    edtModelo->setEditText(nome);
}

void TRelatorioFrp::PrepararOpcoes()
{
    pplTamanho->clear();
    for (const report::PaperInfo &p : report::knownPapers())
        pplTamanho->addItem(p.name, p.code);
    pplTamanho->setCurrentIndex(0);
    cbxImpressora->clear();
    cbxImpressora->addItems(ImpressorasDisponiveis());
    if (memFiltro->toPlainText().isEmpty())
        memFiltro->setPlainText(TextoSemFiltro);
    clbCampos->clear();
    CamposDoFiltro.clear();
    for (int i = 0; i < Campos.fieldCount(); ++i) {
        const db::Field &f = Campos.field(i);
        if (!f.visible())
            continue;
        if (f.dataType() != db::FieldType::Memo && f.dataType() != db::FieldType::WideMemo) {
            auto *item = new QListWidgetItem(f.displayLabel(), clbCampos);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        CamposDoFiltro.emplace_back(&f);
    }
}

void TRelatorioFrp::PreencherColunas()
{
    lbxSim->clear();
    lbxNao->clear();
    for (int i = 0; i < Campos.fieldCount(); ++i)
        if (Campos.field(i).visible())
            lbxSim->addItem(Campos.field(i).displayLabel());
}

void TRelatorioFrp::DefinirTitulo()
{
    edtTitulo->setPlainText(windowTitle());
}

QString TRelatorioFrp::DescricaoDasOpcoes()
{
    return {};
}

QString TRelatorioFrp::DescricaoDaOrdem()
{
    return ::DescricaoDaOrdem(OrdemMarcada());
}

QString TRelatorioFrp::ObterDescricaoDoFiltro()
{
    if (cbxIgnorarFiltro->isChecked() || memFiltro->toPlainText() == TextoSemFiltro)
        return {};
    return memFiltro->toPlainText();
}

QStringList TRelatorioFrp::OrdemMarcada() const
{
    QStringList r;
    for (int i = 0; i < clbCampos->count(); ++i)
        if (clbCampos->item(i)->checkState() == Qt::Checked)
            r << clbCampos->item(i)->text();
    return r;
}

void TRelatorioFrp::AplicarOrdem()
{
    db::Dataset &q = ObterQueryPrincipal();
    const QString sql = AplicarOrdemNoSQL(q.sqlText(), MontarClausulaDeOrdem(OrdemMarcada(), CamposDoFiltro));
    if (sql != q.sqlText()) {
        q.close();
        q.setSql(sql);
    }
}

void TRelatorioFrp::AplicarFiltroNaQueryPrincipal()
{
    AplicarFiltro(ObterQueryPrincipal());
}

void TRelatorioFrp::AplicarFiltro(db::Dataset &dataset)
{
    AplicarFiltroNoDataset(dataset, memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked(), CamposDoFiltro);
}

bool TRelatorioFrp::usandoModelo() const
{
    return pgcInfo->isTabVisible(pgcInfo->indexOf(pgnModelo)) && cbxUsarModelo->isChecked();
}

void TRelatorioFrp::AtualizarControles()
{
    bool textual = false;
    if (usandoModelo() && Modelos.Localizar(edtModelo->currentText()))
        textual = Modelos.qryRelatorios.fieldByName(QStringLiteral("Tipo")).asString() == TipoModeloFTO;
    const bool modelo = usandoModelo();
    for (QWidget *w : pgnImpressora->findChildren<QWidget *>())
        w->setEnabled(!modelo);
    for (QWidget *w : pgnElementos->findChildren<QWidget *>())
        w->setEnabled(!textual);
    if (cbxExportar->isChecked()) {
        btnImprimir->setText(QStringLiteral("Exportar..."));
        gbxExportacao->setEnabled(!textual);
        btnImprimir->setEnabled(!(edtExportacao->text().isEmpty() && !cbxEmail->isChecked()));
        edtExportacao->setEnabled(!cbxEmail->isChecked());
    } else {
        btnImprimir->setText(ImprimirComDialogo || textual ? QStringLiteral("&Imprimir...") : QStringLiteral("&Imprimir"));
        gbxExportacao->setEnabled(false);
        btnImprimir->setEnabled(true);
    }
    btnVisualizar->setEnabled(!textual);
    const bool personalizado = pplTamanho->currentData().toInt() == report::paper::Custom && pplTamanho->isEnabled();
    pplLargura->setEnabled(personalizado);
    pplAltura->setEnabled(personalizado);
    if (pgcInfo->currentWidget() == pgnModelo)
        AtualizarControlesDoModelo();
}

void TRelatorioFrp::AtualizarControlesDoModelo()
{
    const auto sel = lbxSim->selectedItems();
    const int linha = sel.size() == 1 ? lbxSim->row(sel.first()) : -1;
    btnAcima->setEnabled(linha > 0);
    btnAbaixo->setEnabled(linha >= 0 && linha < lbxSim->count() - 1);
    if (linha >= 0) {
        const QString rotulo = sel.first()->text();
        const db::Field *f = ObterCampoPorRotulo(Campos, rotulo);
        const bool numerico = f && TColunaDoLayout::DoCampo(*f, {}, false).Numerico();
        cbxSomar->setEnabled(numerico);
        cbxSomar->setChecked(numerico && CampoSomado(rotulo));
        edtMascara->setEnabled(true);
        edtMascara->setText(Mascaras.value(rotulo));
    } else {
        cbxSomar->setChecked(false);
        cbxSomar->setEnabled(false);
        edtMascara->clear();
        edtMascara->setEnabled(false);
    }
    const bool modelo = cbxUsarModelo->isChecked();
    btnNao->setEnabled(!modelo && !lbxSim->selectedItems().isEmpty());
    btnTodosNao->setEnabled(!modelo && lbxSim->count() > 0);
    btnSim->setEnabled(!modelo && !lbxNao->selectedItems().isEmpty());
    btnTodosSim->setEnabled(!modelo && lbxNao->count() > 0);
}

void TRelatorioFrp::MarcarSoma(const QString &rotulo)
{
    if (!Somas.contains(rotulo))
        Somas << rotulo;
    for (QListWidgetItem *i : lbxSim->findItems(rotulo, Qt::MatchExactly)) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
    }
}

void TRelatorioFrp::DesmarcarSoma(const QString &rotulo)
{
    Somas.removeAll(rotulo);
    for (QListWidgetItem *i : lbxSim->findItems(rotulo, Qt::MatchExactly)) {
        QFont f = i->font();
        f.setBold(false);
        i->setFont(f);
    }
}

void TRelatorioFrp::MoverSelecionados(QListWidget *origem, QListWidget *destino)
{
    // From the last to the first: a block of several arrives in reverse order.
    for (int i = origem->count() - 1; i >= 0; --i)
        if (origem->item(i)->isSelected()) {
            QListWidgetItem *item = origem->takeItem(i);
            item->setSelected(false);
            destino->addItem(item);
        }
}

void TRelatorioFrp::SelecionarItem(QListWidget *lista, int indice)
{
    lista->setFocus();
    if (lista->count() > 0) {
        indice = std::clamp(indice, 0, lista->count() - 1);
        lista->clearSelection();
        lista->item(indice)->setSelected(true);
        lista->setCurrentRow(indice);
    }
    AtualizarControlesDoModelo();
}

void TRelatorioFrp::DefinirIdentificador(const QString &identificador)
{
    if (!identificador.isEmpty())
        IdentificadorDoRelatorio = identificador;
    else if (IdentificadorDoRelatorio.isEmpty()) {
        QString nome = CaminhoDasOpcoes.isNull() ? objectName() : CaminhoDasOpcoes;
        static const QRegularExpression sufixo(QStringLiteral("_\\d+$"));
        IdentificadorDoRelatorio = nome.remove(sufixo);
    }
}

QString TRelatorioFrp::ChaveDoModelo()
{
    DefinirIdentificador({});
    return ChaveDaEscolhaDoModelo(IdentificadorDoRelatorio);
}

void TRelatorioFrp::MemoriaBeforeRestorePlacement()
{
    TJanela::MemoriaBeforeRestorePlacement();
    if (!CaminhoDasOpcoes.isNull())
        Memoria.setFormName(CaminhoDasOpcoes);
}

void TRelatorioFrp::MemoriaRestorePlacement()
{
    for (int i = 0; i < strOrdem.size(); ++i) {
        const QString linha = strOrdem[i];
        const QString rotulo = linha.startsWith(PrefixoDescendente) ? linha.mid(PrefixoDescendente.size()) : linha;
        for (int j = 0; j < clbCampos->count(); ++j) {
            QString texto = clbCampos->item(j)->text();
            if (texto.startsWith(PrefixoDescendente))
                texto = texto.mid(PrefixoDescendente.size());
            if (texto != rotulo)
                continue;
            QListWidgetItem *item = clbCampos->takeItem(j);
            clbCampos->insertItem(std::min(i, clbCampos->count()), item);
            QSignalBlocker bloqueio(clbCampos);
            item->setText(linha);
            item->setCheckState(Qt::Checked);
            break;
        }
    }
    if (ModuloDados) {
        const QString chave = ChaveDoModelo();
        Modelos.Abrir(IdentificadorDoRelatorio);
        {
            QSignalBlocker bloqueio(edtModelo);
            edtModelo->clear();
            edtModelo->addItems(Modelos.Nomes());
        }
        RestaurarEscolhaDoModelo(chave);
    }
}

void TRelatorioFrp::MemoriaSavePlacement()
{
    if (ModuloDados)
        GuardarEscolhaDoModelo(ChaveDoModelo());
}

void TRelatorioFrp::FormClose(TAcaoFechamento &acao)
{
    MemoriaSavePlacement();
    TJanela::FormClose(acao);
}

void TRelatorioFrp::RestaurarEscolhaDoModelo(const QString &chave)
{
    const TEscolhaDoModelo e = ::RestaurarEscolhaDoModelo(chave);
    edtModelo->setEditText(e.Nome);
    cbxUsarModelo->setChecked(e.Usar);
}

void TRelatorioFrp::GuardarEscolhaDoModelo(const QString &chave)
{
    ::GuardarEscolhaDoModelo(chave, {edtModelo->currentText(), cbxUsarModelo->isChecked()});
}

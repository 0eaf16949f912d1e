/*
 * Lets the user import a picture file into DocImagem or pick a row already stored there, and
 * writes the chosen ID into a database field. AtualizarTela is the hub: tab, folder, option and
 * selection changes lead to it, and it decides which controls show and which buttons are enabled.
 * Importing posts a new row through insDocImagem, while the search tab fills its thumbnails
 * whenever qryDocImagem opens. Stored rows are identified by the ID inside their caption, so the
 * code that builds captions and ObterIdDaLegenda must agree. Preparar supplies the field; without
 * one the window can still import and browse, but not link. MostrarImagemDoCampo is the entry
 * point for a field: it shows the linked picture first and comes here when the field is null or
 * another picture is wanted.
 */
#include "Repositorio/forms/imagens/ImagemSelecao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/forms/imagens/ImagemMostra.h"
#include "Repositorio/forms/imagens/Imagens.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/settings/Storage.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Presenter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Above this many files the folder is not listed and a path box is shown instead; exactly 50 are
// still listed. The message in AtualizarTela spells out the number, so both must change together.
constexpr int kMaximoDeArquivos = 50;
// Each thumbnail needs its picture extracted to a temporary file, so this also bounds the files
// written for one search.
constexpr int kMaximoDeImagens = 100;
// LerPasta looks for this same key through a regular expression with the dot escaped; a change
// here must be repeated there.
const char *const kChavePasta = "edtDir.Text";

// The refresh changes controls whose signals ask for a refresh again.
bool AtualizandoTela = false;

// Gives a key for comparing folders, not a path to open: "C:/Fotos" and "C:/Fotos/" both become
// "C:/FOTOS/". An empty text becomes "/", so a cleared cache differs from the key of a named
// folder.
QString ComBarra(const QString &pasta)
{
    return QDir::cleanPath(pasta).toUpper() + u'/';
}

// "desc|mask|..." as the file dialog takes it: "desc (mask mask)".
QString FiltroDoDialogo(const QString &filtro)
{
    const QStringList partes = filtro.split(u'|');
    QStringList filtros;
    for (int i = 0; i + 1 < partes.size(); i += 2)
        filtros << partes[i] + QStringLiteral(" (") + partes[i + 1].split(u';').join(u' ') + u')';
    return filtros.join(QStringLiteral(";;"));
}

// Static movement stops the user from dragging thumbnails about, and Adjust lays them out again
// when the window is resized. Single selection matters because the callers read only the first
// selected item.
QListWidget *ListaDeMiniaturas(const char *nome)
{
    auto *lista = new QListWidget;
    lista->setObjectName(QString::fromLatin1(nome));
    lista->setViewMode(QListView::IconMode);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setResizeMode(QListView::Adjust);
    lista->setMovement(QListView::Static);
    lista->setSpacing(20);
    lista->setWordWrap(true);
    return lista;
}

// The position is a step and not a size in pixels; AplicarZoom turns it into one. The value is set
// before a signal is connected, so the constructor has to apply the first zoom itself.
QSlider *Zoom(const char *nome)
{
    auto *zoom = new QSlider(Qt::Horizontal);
    zoom->setObjectName(QString::fromLatin1(nome));
    zoom->setRange(0, 70);
    zoom->setValue(2);
    return zoom;
}

}

// Counts mask by mask, so a file matching two masks counts twice. The first file found goes into
// primeiro only if that is still empty, so the caller must pass an empty string to get the first
// file of this folder.
int ContarArquivos(const QString &pasta, const QString &mascaras, QString &primeiro)
{
    // An empty folder text names no folder (not the program's current one).
    if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir())
        return 0;
    const QDir dir(pasta);
    int quantidade = 0;
    for (const QString &mascara : mascaras.split(u';', Qt::SkipEmptyParts)) {
        const QFileInfoList achados =
            dir.entryInfoList(QStringList{mascara}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &achado : achados) {
            ++quantidade;
            if (primeiro.isEmpty())
                primeiro = achado.absoluteFilePath();
        }
    }
    return quantidade;
}

int ObterIdDaLegenda(const QString &legenda)
{
    // Searches from the end, so a title that itself contains "(i" does no harm: "Foto (i2) (i57)"
    // gives 57.
    const qsizetype inicio = legenda.lastIndexOf(QStringLiteral("(i"));
    if (inicio < 0)
        return -1;
    const qsizetype fim = legenda.indexOf(u')', inicio + 2);
    if (fim < 0)
        return -1;
    bool ok = false;
    // For "Foto (i57)" inicio is 5 and fim is 9, so two characters are read from position 7. Text
    // that is not a number, or does not fit an int, gives -1 like a missing marker.
    const int id = legenda.mid(inicio + 2, fim - inicio - 2).toInt(&ok);
    return ok ? id : -1;
}

// The subfolder is made beside the file itself, which need not be in the folder typed in edtDir.
// Failures are not reported to the caller.
void MoverParaHistorico(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    QDir pasta = info.absoluteDir();
    // mkdir merely returns false when the folder already exists, so the result needs no test.
    pasta.mkdir(QStringLiteral("Histórico"));
    const QString destino = pasta.filePath(QStringLiteral("Histórico/") + info.fileName());
    // QFile::rename does not overwrite, so an earlier file of the same name has to go first.
    QFile::remove(destino);
    // If renaming fails, a copy is tried, and the original is deleted only once that copy has
    // succeeded.
    if (!QFile::rename(arquivo, destino) && QFile::copy(arquivo, destino))
        QFile::remove(arquivo);
}

// Builds both tabs in code, then connects signals, then restores the remembered settings, and
// refreshes last. That order matters: restoring moves sliders and options, and their signals must
// already be connected to take effect.
TImagemSelecao::TImagemSelecao(QWidget *dono) : QWidget(dono, Qt::Window)
{
    // The object name is also the key under which the window's settings and last folder are
    // stored, so renaming it loses what users have saved.
    setObjectName(QStringLiteral("ImagemSelecao"));
    setWindowTitle(QStringLiteral("Imagens"));
    setFont(QFont(QStringLiteral("Tahoma")));
    resize(478, 421);
    auto *raiz = new QVBoxLayout(this);
    pgcImagem = new QTabWidget;
    pgcImagem->setObjectName(QStringLiteral("pgcImagem"));
    raiz->addWidget(pgcImagem);

    // Importação
    tbsImportacao = new QWidget;
    tbsImportacao->setObjectName(QStringLiteral("tbsImportacao"));
    auto *imp = new QVBoxLayout(tbsImportacao);
    imp->addWidget(new QLabel(QStringLiteral("Pasta para pesquisa:")));
    auto *linhaDir = new QHBoxLayout;
    edtDir = new QLineEdit;
    edtDir->setObjectName(QStringLiteral("edtDir"));
    auto *sugestoes = new QFileSystemModel(this);
    sugestoes->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    sugestoes->setRootPath(QString());
    edtDir->setCompleter(new QCompleter(sugestoes, this));
    btnDir = new QPushButton(QStringLiteral("..."));
    btnDir->setObjectName(QStringLiteral("btnDir"));
    linhaDir->addWidget(edtDir);
    linhaDir->addWidget(btnDir);
    imp->addLayout(linhaDir);
    cbxHistorico = new QCheckBox(QStringLiteral("Após importação mover para subpasta Histórico"));
    cbxHistorico->setObjectName(QStringLiteral("cbxHistorico"));
    cbxHistorico->setChecked(true);
    imp->addWidget(cbxHistorico);
    rgpMostrar = new QGroupBox(QStringLiteral("Mostrar"));
    rgpMostrar->setObjectName(QStringLiteral("rgpMostrar"));
    auto *opcoes = new QHBoxLayout(rgpMostrar);
    rbtApenasImagens = new QRadioButton(QStringLiteral("Apenas as imagens"));
    rbtTodosArquivos = new QRadioButton(QStringLiteral("Todos os arquivos"));
    rbtApenasImagens->setChecked(true);
    opcoes->addWidget(rbtApenasImagens);
    opcoes->addWidget(rbtTodosArquivos);
    imp->addWidget(rgpMostrar);

    imvDocs = ListaDeMiniaturas("imvDocs");
    imp->addWidget(imvDocs, 1);
    lstArquivos = new QListWidget;
    lstArquivos->setObjectName(QStringLiteral("lstArquivos"));
    lstArquivos->setSelectionMode(QAbstractItemView::SingleSelection);
    imp->addWidget(lstArquivos, 1);
    pnlBusca = new QWidget;
    pnlBusca->setObjectName(QStringLiteral("pnlBusca"));
    auto *busca = new QVBoxLayout(pnlBusca);
    lblArquivoASerImportado = new QLabel;
    lblArquivoASerImportado->setObjectName(QStringLiteral("lblArquivoASerImportado"));
    lblArquivoASerImportado->setWordWrap(true);
    QFont negrito = lblArquivoASerImportado->font();
    negrito.setBold(true);
    lblArquivoASerImportado->setFont(negrito);
    busca->addWidget(lblArquivoASerImportado);
    auto *linhaArquivo = new QHBoxLayout;
    edtArquivoASerImportado = new QLineEdit;
    edtArquivoASerImportado->setObjectName(QStringLiteral("edtArquivoASerImportado"));
    btnBuscarArquivo = new QPushButton(QStringLiteral("..."));
    btnBuscarArquivo->setObjectName(QStringLiteral("btnBuscarArquivo"));
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"));
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    linhaArquivo->addWidget(edtArquivoASerImportado);
    linhaArquivo->addWidget(btnBuscarArquivo);
    linhaArquivo->addWidget(btnVisualizar);
    busca->addLayout(linhaArquivo);
    busca->addStretch();
    imp->addWidget(pnlBusca, 1);

    pnlInferior = new QWidget;
    pnlInferior->setObjectName(QStringLiteral("pnlInferior"));
    auto *inferior = new QVBoxLayout(pnlInferior);
    inferior->setContentsMargins(0, 0, 0, 0);
    tbrZoom = Zoom("tbrZoom");
    inferior->addWidget(tbrZoom);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(6);
    btnImportar = new QPushButton(QStringLiteral("Importar"));
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnImportar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    inferior->addLayout(botoes);
    imp->addWidget(pnlInferior);
    pgcImagem->addTab(tbsImportacao, QStringLiteral("Importação"));

    // Arquivo
    tbsArquivo = new QWidget;
    tbsArquivo->setObjectName(QStringLiteral("tbsArquivo"));
    auto *arq = new QVBoxLayout(tbsArquivo);
    auto *linhaPesquisa = new QHBoxLayout;
    edtPesquisa = new QLineEdit;
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"));
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    linhaPesquisa->addWidget(edtPesquisa);
    linhaPesquisa->addWidget(btnPesquisar);
    arq->addLayout(linhaPesquisa);
    lstDocImagem = ListaDeMiniaturas("lstDocImagem");
    lstDocImagem->setContextMenuPolicy(Qt::CustomContextMenu);
    arq->addWidget(lstDocImagem, 1);
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    btnExcluir = PopupMenu->addAction(QStringLiteral("Excluir"));
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    pnlInferior2 = new QWidget;
    pnlInferior2->setObjectName(QStringLiteral("pnlInferior2"));
    auto *inferior2 = new QVBoxLayout(pnlInferior2);
    inferior2->setContentsMargins(0, 0, 0, 0);
    tbrZoom2 = Zoom("tbrZoom2");
    inferior2->addWidget(tbrZoom2);
    auto *botoes2 = new QHBoxLayout;
    botoes2->setSpacing(6);
    btnVincular = new QPushButton(QStringLiteral("Vincular"));
    btnVincular->setObjectName(QStringLiteral("btnVincular"));
    btnVincular->setDefault(true);
    btnCancelar2 = new QPushButton(QStringLiteral("Cancelar"));
    btnCancelar2->setObjectName(QStringLiteral("btnCancelar2"));
    botoes2->addStretch();
    botoes2->addWidget(btnVincular);
    botoes2->addWidget(btnCancelar2);
    botoes2->addStretch();
    inferior2->addLayout(botoes2);
    arq->addWidget(pnlInferior2);
    pgcImagem->addTab(tbsArquivo, QStringLiteral("Arquivo"));

    // datasets
    qryDocImagem.setConnection(&ModuloDados->Empresa);
    qryDocImagem.setLockType(db::LockType::ReadOnly);
    qryDocImagem.setSql(QStringList{QStringLiteral("select * from DocImagem"),
                                    QStringLiteral("where [Título] like :Titulo or [Descrição] like :Descricao"),
                                    QStringLiteral("or Keywords like :Keywords")});
    // These values are used if the stored images tab is opened before a search; btnPesquisarClick
    // replaces them.
    for (const char *p : {"Titulo", "Descricao", "Keywords"})
        qryDocImagem.paramByName(QString::fromLatin1(p)).setValue(QString());
    // The thumbnails are filled by this hook and not by the callers of open(), so first visit,
    // search and reopening all take the same path.
    qryDocImagem.afterOpen.chain([this](db::Dataset &) { qryDocImagemAfterOpen(); });
    insDocImagem.setConnection(&ModuloDados->Empresa);
    // Rows that have an ID are left out, because this dataset is opened just to append one new
    // row.
    insDocImagem.setSql(QStringList{QStringLiteral("select * from DocImagem"), QStringLiteral("where ID_Imagem is null")});

    // events
    connect(pgcImagem, &QTabWidget::currentChanged, this, Protegido(this, QStringLiteral("TImagemSelecao::pgcImagemChange"), [this] { pgcImagemChange(); }));
    // The choice passes through edtDirBeforeDialog and edtDirAfterDialog, which set the flag that
    // textChanged tests. Cancelling the dialog leaves the flag off and the text as it was.
    connect(btnDir, &QPushButton::clicked, this, [this] {
        ExecutarProtegido(this, QStringLiteral("TImagemSelecao::edtDirAfterDialog"), [this] {
            edtDirBeforeDialog();
            const QString escolhida = QFileDialog::getExistingDirectory(this, QString(), edtDir->text());
            if (!escolhida.isEmpty())
                edtDirAfterDialog(QDir::toNativeSeparators(escolhida));
        });
    });
    connect(edtDir, &QLineEdit::textChanged, this, [this] {
        if (pastaEscolhida_)
            ExecutarProtegido(this, QStringLiteral("TImagemSelecao::edtDirChange"), [this] { AtualizarTela(); });
    });
    edtDir->installEventFilter(this);  // entering the edit refreshes as leaving it does
    connect(edtDir, &QLineEdit::editingFinished, this, Protegido(this, QStringLiteral("TImagemSelecao::edtDirExit"), [this] { AtualizarTela(); }));
    // One of the two radio buttons is enough: they exclude each other, so choosing either one
    // toggles this one.
    connect(rbtApenasImagens, &QRadioButton::toggled, this, Protegido(this, QStringLiteral("TImagemSelecao::rgpMostrarClick"), [this] { AtualizarTela(); }));
    connect(imvDocs, &QListWidget::itemSelectionChanged, this, Protegido(this, QStringLiteral("TImagemSelecao::imvDocsItemChanged"), [this] { AtualizarTela(); }));
    connect(lstArquivos, &QListWidget::itemSelectionChanged, this, Protegido(this, QStringLiteral("TImagemSelecao::lstArquivosChange"), [this] { AtualizarTela(); }));
    connect(imvDocs, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem *item) {
        AbrirComOSistema(item->data(Qt::UserRole).toString());
    });
    connect(lstArquivos, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem *item) {
        AbrirComOSistema(item->data(Qt::UserRole).toString());
    });
    // In the path box mode the buttons follow the text, as there is no list selection to go by.
    connect(edtArquivoASerImportado, &QLineEdit::textChanged, this, [this](const QString &texto) {
        btnVisualizar->setEnabled(!texto.isEmpty());
        btnImportar->setEnabled(!texto.isEmpty());
    });
    connect(btnBuscarArquivo, &QPushButton::clicked, this, [this] {
        // The filter comes from the dynamic property that AtualizarTela sets whenever it shows
        // this panel, so the dialog offers the same kind of files as the option selected.
        const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Buscar imagem"), edtDir->text(),
                                                             FiltroDoDialogo(property("filtroDoArquivo").toString()));
        if (!arquivo.isEmpty())
            edtArquivoASerImportado->setText(QDir::toNativeSeparators(arquivo));
    });
    connect(btnVisualizar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TImagemSelecao::btnVisualizarClick"), [this] { btnVisualizarClick(); }));
    connect(btnImportar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TImagemSelecao::btnImportarClick"), [this] { btnImportarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Fechar(int(ui::ModalResult::Cancel)); });
    connect(btnCancelar2, &QPushButton::clicked, this, [this] { Fechar(int(ui::ModalResult::Cancel)); });
    connect(tbrZoom, &QSlider::valueChanged, this, [this](int v) { AplicarZoom(imvDocs, v); });
    connect(tbrZoom2, &QSlider::valueChanged, this, [this](int v) { AplicarZoom(lstDocImagem, v); });
    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TImagemSelecao::btnPesquisarClick"), [this] { btnPesquisarClick(); }));
    connect(lstDocImagem, &QListWidget::itemSelectionChanged, this, Protegido(this, QStringLiteral("TImagemSelecao::lstDocImagemClick"), [this] { AtualizarTela(); }));
    connect(lstDocImagem, &QListWidget::itemDoubleClicked, this, Protegido(this, QStringLiteral("TImagemSelecao::lstDocImagemDblClick"), [this] { lstDocImagemDblClick(); }));
    connect(btnVincular, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TImagemSelecao::btnVincularClick"), [this] { btnVincularClick(); }));
    connect(lstDocImagem, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        // Must run before the menu appears, because the state of "Excluir" is worked out at this
        // moment and not on each selection change.
        PopupMenuPopup();
        PopupMenu->popup(lstDocImagem->viewport()->mapToGlobal(onde));
    });
    connect(btnExcluir, &QAction::triggered, this, Protegido(this, QStringLiteral("TImagemSelecao::btnExcluirClick"), [this] { btnExcluirClick(); }));
    // The sliders got their starting value before they were connected, so their first icon size is
    // applied by hand.
    AplicarZoom(imvDocs, tbrZoom->value());
    AplicarZoom(lstDocImagem, tbrZoom2->value());

    Memoria.setStorage(std::make_shared<settings::RegistryStorage>());
    Memoria.setFormName(objectName());
    // Width and height are restored one at a time, each setter keeping the other dimension as it
    // currently is.
    Memoria.addInteger(QStringLiteral("Width"), [this] { return width(); }, [this](int v) { resize(v, height()); });
    Memoria.addInteger(QStringLiteral("Height"), [this] { return height(); }, [this](int v) { resize(width(), v); });
    Memoria.addInteger(QStringLiteral("tbrZoom.Position"), [this] { return tbrZoom->value(); }, [this](int v) { tbrZoom->setValue(v); });
    Memoria.addBoolean(QStringLiteral("cbxHistorico.Checked"), [this] { return cbxHistorico->isChecked(); },
                       [this](bool v) { cbxHistorico->setChecked(v); });
    Memoria.addInteger(QStringLiteral("rgpMostrar.ItemIndex"), [this] { return ItemIndexMostrar(); },
                       [this](int v) { DefinirItemIndexMostrar(v); });
    Memoria.addInteger(QStringLiteral("tbrZoom2.Position"), [this] { return tbrZoom2->value(); }, [this](int v) { tbrZoom2->setValue(v); });
    // Sets up name and storage just as GravarMemorias does before saving, so that both work on the
    // same place.
    Memoria.beforeRestore = [this] {
        Memoria.setFormName(objectName());
        ConfigurarMemoriaRegistro(Memoria, std::dynamic_pointer_cast<settings::RegistryStorage>(Memoria.storage()));
    };
    Memoria.restore();

    pgcImagem->setCurrentWidget(tbsImportacao);
    // The folder is read with signals blocked, so the refresh that follows is what first shows its
    // files.
    LerPasta();
    AtualizarTela();
}

// The temporary files live as long as the window, which lets a picture opened in the viewer from
// here keep its file meanwhile.
TImagemSelecao::~TImagemSelecao()
{
    for (const QString &arquivo : temporarios_)
        QFile::remove(arquivo);
}

// Call this before showing the window. The field is kept as a plain pointer and not owned, so it
// must outlive the window's use; it may be null, and then the window only imports and browses.
// Title and description go into a newly imported row and do not change existing ones.
void TImagemSelecao::Preparar(db::Field *campo, const QString &titulo, const QString &descricao)
{
    campo_ = campo;
    titulo_ = titulo;
    descricao_ = descricao;
    if (!campo_) {
        btnCancelar->setText(QStringLiteral("Fechar"));
        btnCancelar2->setText(QStringLiteral("Fechar"));
    }
    AtualizarTela();
}

int TImagemSelecao::ItemIndexMostrar() const { return rbtTodosArquivos->isChecked() ? 1 : 0; }

void TImagemSelecao::DefinirItemIndexMostrar(int indice) { (indice == 1 ? rbtTodosArquivos : rbtApenasImagens)->setChecked(true); }

void TImagemSelecao::AplicarZoom(QListWidget *lista, int posicao)
{
    // Position 0 gives 72 pixels, the starting 2 gives 24 * 5 = 120, and the maximum 70 gives
    // 1752.
    const int lado = 24 * (posicao + 3);
    lista->setIconSize(QSize(lado, lado));
}

void TImagemSelecao::ApontarVisualizador(const QString &pasta, const QStringList &mascaras)
{
    // The key covers masks as well as folder: "C:/Fotos" with *.a and *.b gives
    // "C:/FOTOS/|*.a;*.b". It always holds at least "/|", so clearing pastaDoVisualizador_ is
    // enough to force a refill.
    const QString chave = ComBarra(pasta) + u'|' + mascaras.join(u';');
    if (chave == pastaDoVisualizador_)
        return;  // refilling would drop the selection that asked for this refresh
    pastaDoVisualizador_ = chave;
    imvDocs->clear();
    if (pasta.trimmed().isEmpty())
        return;
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(mascaras, QDir::Files, QDir::Name);
    for (const QFileInfo &arquivo : arquivos) {
        auto *item = new QListWidgetItem(QIcon(arquivo.absoluteFilePath()), arquivo.fileName(), imvDocs);
        // The full path travels with the item, since the caption holds just the file name; import
        // and double click read it from here.
        item->setData(Qt::UserRole, arquivo.absoluteFilePath());
    }
}

// Recomputes the visible state from the controls, so it can be called at any time and repeatedly.
// On the import tab it picks one of three looks: path box for a crowded folder, thumbnails for
// pictures, plain list for all files.
void TImagemSelecao::AtualizarTela()
{
    if (AtualizandoTela)
        return;
    // Nothing else sets the flag back to false, so the end of this object's life, including by an
    // exception, is what allows the next refresh.
    TValorTemporario atualizando(AtualizandoTela, true, false);

    if (pgcImagem->currentWidget() == tbsImportacao) {
        const bool figuras = ItemIndexMostrar() == 0;
        const QString mascaras = figuras ? ListaDeFiguras() : QStringLiteral("*.*");
        const QString pasta = edtDir->text();
        QString primeiro;
        const int quantidade = ContarArquivos(pasta, mascaras, primeiro);
        if (quantidade > kMaximoDeArquivos) {
            lblArquivoASerImportado->setText(
                QStringLiteral("Esta pasta possui mais de 50 arquivos, apenas o primeiro foi mostrado abaixo, para "
                               "selecionar outro clique no botão a direita"));
            setProperty("filtroDoArquivo", figuras ? QStringLiteral("Imagens ") + ListaDeFiguras() + u'|' + ListaDeFiguras()
                                                   : QStringLiteral("Todos os arquivos (*.*)|*.*"));
            edtArquivoASerImportado->setText(QDir::toNativeSeparators(primeiro));
            pnlBusca->show();
            imvDocs->hide();
            lstArquivos->hide();
            tbrZoom->hide();
            // 38 leaves room for the row of buttons alone; the thumbnail look uses 66 because its
            // zoom slider sits above them.
            pnlInferior->setFixedHeight(38);
            // Set here as well as in the textChanged handler, because setText with an unchanged
            // text emits no signal and the buttons may still carry the state of another look.
            btnImportar->setEnabled(!edtArquivoASerImportado->text().isEmpty());
            btnVisualizar->setEnabled(!edtArquivoASerImportado->text().isEmpty());
        } else if (figuras) {
            TAmpulheta ampulheta;
            ApontarVisualizador(pasta, mascaras.split(u';'));
            imvDocs->show();
            tbrZoom->show();
            lstArquivos->hide();
            pnlBusca->hide();
            pnlInferior->setFixedHeight(66);
            btnImportar->setEnabled(!imvDocs->selectedItems().isEmpty());
        } else {
            TAmpulheta ampulheta;
            // Refills only when the folder changed or the list is empty; otherwise the selection
            // that caused this refresh would be lost.
            if (ComBarra(pastaDaLista_) != ComBarra(pasta) || lstArquivos->count() == 0) {
                pastaDaLista_ = pasta;
                lstArquivos->clear();
                if (!pasta.trimmed().isEmpty())
                    for (const QFileInfo &arquivo : QDir(pasta).entryInfoList(QDir::Files, QDir::Name)) {
                        auto *item = new QListWidgetItem(arquivo.fileName(), lstArquivos);
                        item->setData(Qt::UserRole, arquivo.absoluteFilePath());
                    }
            }
            lstArquivos->show();
            imvDocs->hide();
            tbrZoom->hide();
            pnlBusca->hide();
            pnlInferior->setFixedHeight(38);
            btnImportar->setEnabled(!lstArquivos->selectedItems().isEmpty());
        }
    }
    // Linking needs both a field to write to and a selected image.
    if (pgcImagem->currentWidget() == tbsArquivo)
        btnVincular->setEnabled(campo_ && !lstDocImagem->selectedItems().isEmpty());
}

void TImagemSelecao::pgcImagemChange()
{
    // The query is opened on the first visit to this tab; later visits keep the rows and the
    // search already there.
    if (pgcImagem->currentWidget() == tbsArquivo && !qryDocImagem.isActive()) {
        TAmpulheta ampulheta;
        qryDocImagem.open();
    }
    AtualizarTela();
}

void TImagemSelecao::edtDirBeforeDialog() { pastaEscolhida_ = false; }

void TImagemSelecao::edtDirAfterDialog(const QString &escolhida)
{
    // Must be set before setText, whose textChanged handler runs at once and reads it. Choosing
    // the folder already shown leaves it false, and setText then emits nothing either.
    pastaEscolhida_ = escolhida != edtDir->text();
    edtDir->setText(escolhida);
}

void TImagemSelecao::btnVisualizarClick() { AbrirComOSistema(RemoverAspas(edtArquivoASerImportado->text())); }

QString TImagemSelecao::ArquivoSelecionado() const
{
    // isVisibleTo asks whether the panel would show within its tab, so the answer does not depend
    // on the window or the tab being on screen.
    if (pnlBusca->isVisibleTo(tbsImportacao))
        return RemoverAspas(edtArquivoASerImportado->text());
    const QListWidget *lista = ItemIndexMostrar() == 1 ? lstArquivos : imvDocs;
    const QList<QListWidgetItem *> itens = lista->selectedItems();
    // Empty means nothing selected, and btnImportarClick turns that into its error message.
    return itens.isEmpty() ? QString() : itens.first()->data(Qt::UserRole).toString();
}

// The steps go from what can fail to what follows from it: the row is posted first, then the field
// gets its ID, and the file is moved last. A failed import therefore leaves the file where it was.
void TImagemSelecao::btnImportarClick()
{
    TAmpulheta ampulheta;
    const QString arquivo = ArquivoSelecionado();
    if (arquivo.isEmpty())
        throw EErro(QStringLiteral("Selecione o arquivo a ser importado."));
    insDocImagem.close();
    insDocImagem.open();
    insDocImagem.append();
    try {
        insDocImagem.fieldByName(QStringLiteral("Imagem")).loadFromFile(arquivo);
        // The suffix is stored without its dot and as written, so "foto.v2.JPG" gives "JPG". It
        // decides later whether the row gets a real thumbnail or the placeholder.
        insDocImagem.fieldByName(QStringLiteral("Extensão")).setValue(QFileInfo(arquivo).suffix());
        insDocImagem.fieldByName(QStringLiteral("Título")).setValue(titulo_);
        insDocImagem.fieldByName(QStringLiteral("Descrição")).setValue(descricao_);
        insDocImagem.post();
    } catch (...) {
        // Drops the half-filled row so the dataset does not stay in insert state, then passes the
        // error on to the wrapper around the click.
        insDocImagem.cancel();
        throw;
    }
    // The ID has to be read between post and close, while the new row is still the current one.
    const QVariant id = insDocImagem.fieldByName(QStringLiteral("ID_Imagem")).value();
    insDocImagem.close();
    if (campo_)
        GravarCampoDeImagem(*campo_, id);
    if (cbxHistorico->isChecked())
        MoverParaHistorico(arquivo);
    if (campo_) {
        Fechar(int(ui::ModalResult::Ok));
        return;
    }
    // the window stays open: show the folder as it is now and the new row among the stored
    pastaDoVisualizador_.clear();
    // Both caches are emptied because the folder name is unchanged though its contents may not be,
    // and an unchanged name would skip the refill.
    pastaDaLista_.clear();
    AtualizarTela();
    if (qryDocImagem.isActive())
        ReabrirPesquisa();
}

// Searches title, description and keywords for the text anywhere inside them. A whole number from
// 1 up also matches the ID: "57" finds row 57 and texts containing 57, whereas "0" or "57a" is
// searched as text alone.
void TImagemSelecao::btnPesquisarClick()
{
    TAmpulheta ampulheta;
    const QString texto = edtPesquisa->text();
    QStringList sql{QStringLiteral("select * from DocImagem"),
                    QStringLiteral("where [Título] like :Titulo or [Descrição] like :Descricao"),
                    QStringLiteral("or Keywords like :Keywords")};
    bool numero = false;
    const int id = texto.trimmed().toInt(&numero);
    if (numero && id >= 1)
        sql << QStringLiteral("or ID_Imagem = :ID_Imagem");
    qryDocImagem.close();
    qryDocImagem.setSql(sql);
    // The text goes in as a parameter, so quotes need no escaping, but % and _ typed by the user
    // still act as LIKE wildcards.
    const QString padrao = u'%' + texto + u'%';
    for (const char *p : {"Titulo", "Descricao", "Keywords"})
        qryDocImagem.paramByName(QString::fromLatin1(p)).setValue(padrao);
    // This parameter exists only when the extra condition was added to the SQL, so both places
    // must test the same thing.
    if (numero && id >= 1)
        qryDocImagem.paramByName(QStringLiteral("ID_Imagem")).setValue(id);
    qryDocImagem.open();
    // The list was refilled with its signals blocked, so the link button has to be brought up to
    // date here.
    AtualizarTela();
}

void TImagemSelecao::qryDocImagemAfterOpen()
{
    lstDocImagem->setUpdatesEnabled(false);
    lstDocImagem->blockSignals(true);
    // Turns signals and painting back on however the method ends: normally, at the limit, or by an
    // exception while extracting a picture.
    struct Fim {
        QListWidget *lista;
        ~Fim()
        {
            lista->blockSignals(false);
            lista->setUpdatesEnabled(true);
        }
    } fim{lstDocImagem};
    lstDocImagem->clear();
    const int total = qryDocImagem.recordCount();
    int n = 0;
    for (qryDocImagem.first(); !qryDocImagem.eof(); qryDocImagem.next()) {
        // Tested before a row is added, so the message appears only if there is a 101st row. With
        // 130 rows, 100 are shown and the message gives 130 as the total; with exactly 100 there
        // is no message.
        if (n == kMaximoDeImagens) {
            ui::presenter().show(ui::Message{ui::Icon::None, QGuiApplication::applicationDisplayName(),
                                             QString::number(total) + QStringLiteral(" imagens foram selecionadas mas apenas ")
                                                 + QString::number(kMaximoDeImagens)
                                                 + QStringLiteral(" serão mostradas para evitar queda de desempenho"),
                                             {}, ui::ModalResult::Ok});
            break;
        }
        ++n;
        QString arquivo = ExtrairImagemParaArquivoTemporario(qryDocImagem, QStringLiteral("_tmp_"));
        // Registered before anything else is done with it, so the destructor removes it even if a
        // later step throws.
        temporarios_.insert(arquivo);
        if (!EhFigura(qryDocImagem.fieldByName(QStringLiteral("Extensão")).asString())) {
            const QFileInfo info(arquivo);
            // A file that is not a picture gets the placeholder beside it under the same base
            // name, such as x.pdf and x.bmp. Both are temporary and both are registered.
            arquivo = info.dir().filePath(info.completeBaseName() + QStringLiteral(".bmp"));
            ImagemNaoDisponivel().save(arquivo, "BMP");
            temporarios_.insert(arquivo);
        }
        // The ID is kept nowhere else in the item, so the " (i57)" ending must stay in the form
        // ObterIdDaLegenda reads.
        QString legenda = qryDocImagem.fieldByName(QStringLiteral("Título")).asString()
                          + QStringLiteral(" (i%1)").arg(qryDocImagem.fieldByName(QStringLiteral("ID_Imagem")).asString());
        // With an empty title the caption would start with a space; this leaves just "(i57)".
        legenda.remove(QRegularExpression(QStringLiteral("^\\s+")));
        new QListWidgetItem(QIcon(arquivo), legenda, lstDocImagem);
    }
}

// Runs the last search again with its SQL and parameters unchanged, which picks up new, renamed or
// deleted rows. The thumbnails are rebuilt, so the selection is lost.
void TImagemSelecao::ReabrirPesquisa()
{
    qryDocImagem.close();
    qryDocImagem.open();
    AtualizarTela();
}

void TImagemSelecao::lstDocImagemDblClick()
{
    const QList<QListWidgetItem *> itens = lstDocImagem->selectedItems();
    if (itens.isEmpty())
        return;
    TImagemMostra janela;
    // Choosing another image and unlinking act on a field, and this look at a stored row does not
    // touch one.
    janela.btnAlterar->hide();
    janela.btnLimpar->hide();
    janela.CarregarImagem(ObterIdDaLegenda(itens.first()->text()));
    const int resultado = ui::runModal(&janela);
    // The dataset belongs to the window shown, so it is read here while that object still exists.
    // The file made for the viewer joins the temporaries to be deleted later.
    if (resultado == int(ui::ModalResult::Yes) && !janela.qryDocImagem.isEmpty())
        temporarios_.insert(AbrirImagemNoVisualizador(janela.qryDocImagem));
    else if (resultado == int(ui::ModalResult::Ok))
        ReabrirPesquisa();  // the caption shows the title
}

void TImagemSelecao::btnVincularClick()
{
    TAmpulheta ampulheta;
    const QList<QListWidgetItem *> itens = lstDocImagem->selectedItems();
    if (!campo_ || itens.isEmpty())
        return;
    // The existing row is linked as it stands; titulo_ and descricao_ are not applied to it.
    GravarCampoDeImagem(*campo_, ObterIdDaLegenda(itens.first()->text()));
    Fechar(int(ui::ModalResult::Ok));
}

void TImagemSelecao::PopupMenuPopup() { btnExcluir->setEnabled(campo_ && !lstDocImagem->selectedItems().isEmpty()); }

void TImagemSelecao::btnExcluirClick()
{
    TAmpulheta ampulheta;
    const QList<QListWidgetItem *> itens = lstDocImagem->selectedItems();
    if (!campo_ || itens.isEmpty())
        return;
    // The caption's ID says which row to delete, and the field is handed over along with it. The
    // search is then run again because the list still shows the old rows.
    ExcluirDocImagem(ObterIdDaLegenda(itens.first()->text()), campo_);
    ReabrirPesquisa();
}

// The result is stored before closing, so it is in place when runModal returns to its caller.
void TImagemSelecao::Fechar(int resultado)
{
    ui::setModalResult(this, resultado);
    if (isVisible())
        close();
}

void TImagemSelecao::LerPasta()
{
    QStringList opcoes;
    ModuloDados->LerOpcoes(ObterNomeBase(objectName()), opcoes);
    // Filling the box must not start a refresh, as the constructor does one itself right
    // afterwards.
    const QSignalBlocker semSinais(edtDir);
    // With no saved entry value(0) gives an empty text. Everything after the first equals sign is
    // kept, so "edtDir.Text=C:/a=b" gives "C:/a=b".
    edtDir->setText(opcoes.filter(QRegularExpression(QStringLiteral("^edtDir\\.Text="))).value(0).section(u'=', 1));
}

void TImagemSelecao::GravarPasta()
{
    ModuloDados->GravarOpcoes(ObterNomeBase(objectName()), QStringList{QString::fromLatin1(kChavePasta) + u'=' + edtDir->text()});
}

void TImagemSelecao::GravarMemorias()
{
    Memoria.setFormName(objectName());
    ConfigurarMemoriaRegistro(Memoria, std::dynamic_pointer_cast<settings::RegistryStorage>(Memoria.storage()));
    Memoria.save();
}

// Runs however the window is closed, so cancelling also remembers folder and settings. Saving the
// folder is wrapped because an exception must not leave a Qt event handler, and so that the
// settings are still saved after a failure.
void TImagemSelecao::closeEvent(QCloseEvent *event)
{
    ExecutarProtegido(this, QStringLiteral("TImagemSelecao::FormClose"), [this] { GravarPasta(); });
    GravarMemorias();
    QWidget::closeEvent(event);
}

bool TImagemSelecao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtDir && evento->type() == QEvent::FocusIn)
        ExecutarProtegido(this, QStringLiteral("TImagemSelecao::edtDirExit"), [this] { AtualizarTela(); });
    // The event is passed on and not consumed, so the edit still receives its focus normally.
    return QWidget::eventFilter(objeto, evento);
}

// Shows the linked image and acts on how that window was closed; a null field goes straight to the
// selection. Changes are written into the caller's field, so it must stay valid until this
// returns.
void MostrarImagemDoCampo(db::Field &campo, const QString &titulo, const QString &descricao)
{
    if (!campo.isNull()) {
        TImagemMostra janela;
        janela.CarregarImagem(campo.asInteger());
        const int resultado = ui::runModal(&janela);
        if (resultado == int(ui::ModalResult::Yes)) {
            if (!janela.qryDocImagem.isEmpty())
                AbrirImagemNoVisualizador(janela.qryDocImagem);
            return;
        }
        if (resultado == int(ui::ModalResult::No)) {
            // Unlinking writes a null into the field; the stored image itself is not deleted here.
            GravarCampoDeImagem(campo, QVariant());
            return;
        }
        // Only All goes on to the selection below; Ok and Cancel end here with the field
        // untouched.
        if (resultado != int(ui::ModalResult::All))
            return;
    }
    TImagemSelecao selecao;
    selecao.Preparar(&campo, titulo, descricao);
    ui::runModal(&selecao);
}

/*
 * Lets the user look at, replace, clear or import the XML attached to a record. AbrirXMLSelecao is
 * the way in: a field that already holds a positive id goes first to TXMLMostra, whose modal
 * result picks the next step, while an empty or null field goes straight to TXMLSelecao. An import
 * made for a field is handed over for the document's own save to store; without a field the row is
 * inserted at once. Before TXMLMostra runs, Carregar must be called, and before TXMLSelecao runs,
 * DefinirDados. The folder searched and the window's position outlive each dialog through the
 * stored options and the registry.
 */
#include "dfe/xml/XMLDoDocumento.h"
#include "Sf/impostos/XMLDaNFe.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "platform/settings/Storage.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/os/AtomicFile.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCompleter>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace dfe {

namespace {

// The longest listing shown as a list: 50 files are still listed, 51 switch the window to the
// single file edit. The message in AtualizarTela spells the same 50 out in its text, so the two
// change together.
constexpr int kMaximoDaLista = 50;

// Holds the one opener shared by the whole program. Returning a reference lets
// DefinirAberturaDeArquivo replace it, and the static inside the function is built on first use,
// so no initialization order matters.
AbrirArquivo &abertura()
{
    static AbrirArquivo a = [](const QString &caminho) { QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); };
    return a;
}

// Reads the 44 characters right after the first occurrence of the marker and accepts them only if
// all are digits. With a key of 43 digits the closing quote becomes the 44th character and the
// result is empty; a text that ends early passes the loop and is refused by the size check.
QString chaveApos(const QByteArray &xml, const QByteArray &marca)
{
    const qsizetype a = xml.indexOf(marca);
    if (a < 0)
        return {};
    const QString c = QString::fromLatin1(xml.mid(a + marca.size(), 44));
    for (QChar ch : c)
        if (!ch.isDigit())
            return {};
    return c.size() == 44 ? c : QString();
}

// Accepts a path pasted with quotes around it: "C:\Notas\a b.xml" in quotes comes back without
// them, its inner space kept. The outer spaces go first, otherwise a trailing one would hide the
// closing quote. The minimum of two characters keeps a lone quote from counting as both ends.
QString semAspas(QString t)
{
    t = t.trimmed();
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        t = t.mid(1, t.size() - 2);
    return t;
}

// The option group and the line prefix under which the search folder is kept. The constructor of
// TXMLSelecao reads with them what its destructor writes, so changing either one loses the folders
// already saved.
const QString kOpcoes = QStringLiteral("XMLSelecao");
const QString kPasta = QStringLiteral("edtDir.Text=");

} // namespace

QString ChaveDoXML(const QByteArray &arquivo)
{
    // searched in the text the file holds, a UTF-16 one too
    const QByteArray xml = sf::XMLEmUTF8(arquivo);
    // The CT-e marker is tried first and wins when both are present; the NF-e one is the fallback.
    // The result is the bare 44 digits without the prefix, or empty when neither marker has a
    // sound key after it.
    const QString cte = chaveApos(xml, "<infCTe Id=\"CTe");
    return cte.isEmpty() ? chaveApos(xml, "<infNFe Id=\"NFe") : cte;
}

// Returns the opener that was in use, so that a caller can put it back afterwards. An empty
// function is accepted, and AbrirArquivoExterno then checks the path but opens nothing.
AbrirArquivo DefinirAberturaDeArquivo(AbrirArquivo abrir)
{
    AbrirArquivo antes = abertura();
    abertura() = std::move(abrir);
    return antes;
}

void AbrirArquivoExterno(const QString &caminho)
{
    // only an XML file that exists is handed to the system
    const QFileInfo f(caminho);
    // An empty path is no file either, so asking to view with nothing selected ends in this error
    // too. The extension is compared without case: nota.XML passes, nota.xml.exe does not.
    if (!f.isFile() || f.suffix().compare(QStringLiteral("xml"), Qt::CaseInsensitive) != 0)
        throw EErro(QStringLiteral("Arquivo não encontrado: ") + caminho);
    if (abertura())
        abertura()(f.absoluteFilePath());
}

// Writes the stored image to a file under the temporary folder and returns its path. An empty
// result stands for any failure, whether the row is gone, the folder cannot be made or the file
// cannot be written, and the caller must test for it.
QString GravarXMLTemporario(db::Connection &empresa, int id, const QString &sufixo)
{
    db::Dataset d(QStringLiteral("qryDocImagem"));
    d.setConnection(&empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8("select [Título], Imagem from DocXML where ID_DocXML = :Id"));
    d.paramByName(QStringLiteral("Id")).setValue(id);
    d.open();
    if (d.eof())
        return {};
    QString titulo = d.field(0).asString().trimmed();
    // every character a file name cannot hold, not only the slashes
    for (QChar &c : titulo)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    // The id in the name keeps two documents with equal titles apart: title "Nota 12/3" with id 7
    // and no suffix gives "Nota 12_3 (i7).XML". A blank title gives "Imagem nº 7.XML".
    const QString nome = titulo.isEmpty() ? QString::fromUtf8("Imagem nº %1").arg(id) : QStringLiteral("%1 (i%2)").arg(titulo).arg(id);
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("QVR"));
    if (!QDir().mkpath(pasta))
        return {};
    const QString caminho = QDir(pasta).filePath(nome + sufixo + QStringLiteral(".XML"));
    os::AtomicFile f(caminho);
    if (!f.open())
        return {};
    f.write(d.field(1).asBytes());
    return f.commit() ? caminho : QString();
}

// Shows the title and description of a stored XML. The buttons do no work on the image themselves:
// each closes with its own modal result, and AbrirXMLSelecao acts on it.
TXMLMostra::TXMLMostra(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("XMLMostra"));
    auto *coluna = new QVBoxLayout(this);
    auto *rt = new QLabel(QString::fromUtf8("Título:"), this);
    edtTitulo = new QLineEdit(this);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setMaxLength(100);
    rt->setBuddy(edtTitulo);
    auto *rd = new QLabel(QString::fromUtf8("Descrição:"), this);
    edtDescricao = new QPlainTextEdit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    rd->setBuddy(edtDescricao);
    for (QWidget *w : std::initializer_list<QWidget *>{rt, edtTitulo, rd, edtDescricao})
        coluna->addWidget(w);
    auto *botoes = new QHBoxLayout;
    coluna->addLayout(botoes);
    const auto botao = [this, botoes](const char *nome, const QString &texto, ui::ModalResult r) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, r] { done(int(r)); });
        return b;
    };
    btnAbrir = botao("btnAbrir", QStringLiteral("Abrir imagem"), ui::ModalResult::Yes);
    btnAlterar = botao("btnAlterar", QStringLiteral("Alterar"), ui::ModalResult::All);
    btnLimpar = botao("btnLimpar", QStringLiteral("Limpar"), ui::ModalResult::No);
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    botoes->addWidget(btnOK);
    // OK is wired apart from the other buttons because it must save before closing, while the
    // lambda above closes at once.
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TXMLMostra::btnOkClick"), [this] { btnOkClick(); }));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"), ui::ModalResult::Cancel);
}

// Keeps the loaded texts beside the edits, as btnOkClick compares against them to know whether
// anything changed. A row that no longer exists leaves both blank.
void TXMLMostra::Carregar(int id)
{
    id_ = id;
    setWindowTitle(QString::fromUtf8("Imagem número %1").arg(id));
    db::Dataset d(QStringLiteral("qryDocImagem"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8("select [Título], [Descrição] from DocXML where ID_DocXML = :Id"));
    d.paramByName(QStringLiteral("Id")).setValue(id);
    d.open();
    titulo_ = d.eof() ? QString() : d.field(0).asString();
    descricao_ = d.eof() ? QString() : d.field(1).asString();
    edtTitulo->setText(titulo_);
    edtDescricao->setPlainText(descricao_);
}

void TXMLMostra::btnOkClick()
{
    // Nothing is sent when both texts are as loaded. The update runs straight on the company's
    // connection, so it does not wait for the save of the document that owns the image. If it
    // throws, done is not reached and the dialog stays open.
    if (edtTitulo->text() != titulo_ || edtDescricao->toPlainText() != descricao_) {
        db::Params p;
        p.add(db::Param(QStringLiteral("T"))).setValue(edtTitulo->text());
        p.add(db::Param(QStringLiteral("D"))).setValue(edtDescricao->toPlainText());
        p.add(db::Param(QStringLiteral("Id"))).setValue(id_);
        ModuloDados->Empresa.execute(QString::fromUtf8("update DocXML set [Título] = :T, [Descrição] = :D where ID_DocXML = :Id"), p);
    }
    done(int(ui::ModalResult::Ok));
}

// Builds the window, then loads the saved folder and position, and only then fills the list. The
// last step is explicit because setting the folder by code does not emit editingFinished.
TXMLSelecao::TXMLSelecao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("XMLSelecao"));
    setWindowTitle(QStringLiteral("Imagens"));
    auto *janela = new QVBoxLayout(this);
    pgcPaginas = new QTabWidget(this);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    auto *pagina = new QWidget(pgcPaginas);
    pagina->setObjectName(QStringLiteral("tbsImportacao"));
    pgcPaginas->addTab(pagina, QString::fromUtf8("Importação"));
    janela->addWidget(pgcPaginas, 1);
    auto *coluna = new QVBoxLayout(pagina);
    auto *rd = new QLabel(QStringLiteral("Pasta para pesquisa:"), this);
    edtDir = new QLineEdit(this);
    edtDir->setObjectName(QStringLiteral("edtDir"));
    rd->setBuddy(edtDir);
    // the folders as they are typed
    auto *pastas = new QFileSystemModel(edtDir);
    pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    pastas->setRootPath(QString());
    edtDir->setCompleter(new QCompleter(pastas, edtDir));
    // Needed for eventFilter to see the focus entering the edit, for which QLineEdit has no
    // signal.
    edtDir->installEventFilter(this);
    btnDir = new QPushButton(QStringLiteral("..."), this);
    btnDir->setObjectName(QStringLiteral("btnDir"));
    btnDir->setToolTip(QStringLiteral("Pasta para pesquisa"));
    auto *linhaDaPasta = new QHBoxLayout;
    linhaDaPasta->addWidget(edtDir, 1);
    linhaDaPasta->addWidget(btnDir);
    coluna->addWidget(rd);
    coluna->addLayout(linhaDaPasta);
    lstArquivos = new QListWidget(this);
    lstArquivos->setObjectName(QStringLiteral("lstArquivos"));
    coluna->addWidget(lstArquivos, 1);
    pnlBusca = new QWidget(this);
    pnlBusca->setObjectName(QStringLiteral("pnlBusca"));
    auto *busca = new QVBoxLayout(pnlBusca);
    lblArquivoASerImportado = new QLabel(pnlBusca);
    lblArquivoASerImportado->setWordWrap(true);
    edtArquivoASerImportado = new QLineEdit(pnlBusca);
    edtArquivoASerImportado->setObjectName(QStringLiteral("edtArquivoASerImportado"));
    lblArquivoASerImportado->setBuddy(edtArquivoASerImportado);
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"), pnlBusca);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnBuscarArquivo = new QPushButton(QStringLiteral("..."), pnlBusca);
    btnBuscarArquivo->setObjectName(QStringLiteral("btnBuscarArquivo"));
    btnBuscarArquivo->setToolTip(QStringLiteral("Buscar imagem"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtArquivoASerImportado, 1);
    linha->addWidget(btnBuscarArquivo);
    linha->addWidget(btnVisualizar);
    busca->addWidget(lblArquivoASerImportado);
    busca->addLayout(linha);
    coluna->addWidget(pnlBusca);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnImportar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnImportar);
    botoes->addSpacing(6);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    janela->addLayout(botoes);

    connect(btnImportar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TXMLSelecao::btnImportarClick"), [this] { btnImportarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnVisualizar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TXMLSelecao::btnVisualizarClick"), [this] { btnVisualizarClick(); }));
    connect(lstArquivos, &QListWidget::itemDoubleClicked, this,
            Protegido(this, QStringLiteral("TXMLSelecao::lstArquivosDblClick"), [this](QListWidgetItem *) { btnVisualizarClick(); }));
    connect(lstArquivos, &QListWidget::itemSelectionChanged, this, [this] { btnImportar->setEnabled(!arquivoEscolhido().isEmpty()); });
    connect(edtArquivoASerImportado, &QLineEdit::textChanged, this, [this](const QString &t) {
        // isVisibleTo asks whether the panel itself was hidden, not whether it is on screen, so
        // the answer also holds while the dialog has not been shown yet. In list mode the
        // selection, not this text, governs the import button.
        if (pnlBusca->isVisibleTo(this)) {
            btnImportar->setEnabled(!t.trimmed().isEmpty());
            btnVisualizar->setEnabled(!t.trimmed().isEmpty());
        }
    });
    connect(edtDir, &QLineEdit::editingFinished, this, [this] { AtualizarTela(); });
    connect(btnDir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TXMLSelecao::edtDirAfterDialog"), [this] { btnDirClick(); }));
    connect(btnBuscarArquivo, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TXMLSelecao::edtArquivoASerImportadoAfterDialog"), [this] { btnBuscarArquivoClick(); }));

    if (ModuloDados) {
        QStringList l;
        ModuloDados->LerOpcoes(kOpcoes, l);
        // Keeps what follows the prefix: "edtDir.Text=C:\Notas" puts C:\Notas in the edit. Should
        // several lines match, the last one stays.
        for (const QString &x : l)
            if (x.startsWith(kPasta))
                edtDir->setText(x.mid(kPasta.size()));
    }
    memoria_.setStorage(std::make_shared<settings::RegistryStorage>());
    memoria_.setFormName(objectName());
    // Each setter changes one coordinate and passes the other as it currently is, so the four
    // values may be restored in any order.
    memoria_.addInteger(QStringLiteral("Left"), [this] { return x(); }, [this](int v) { move(v, y()); });
    memoria_.addInteger(QStringLiteral("Top"), [this] { return y(); }, [this](int v) { move(x(), v); });
    memoria_.addInteger(QStringLiteral("Width"), [this] { return width(); }, [this](int v) { resize(v, height()); });
    memoria_.addInteger(QStringLiteral("Height"), [this] { return height(); }, [this](int v) { resize(width(), v); });
    ConfigurarMemoriaRegistro(memoria_, std::dynamic_pointer_cast<settings::RegistryStorage>(memoria_.storage()));
    memoria_.restore();
    AtualizarTela();
}

// Runs however the dialog was closed, so the position and folder are kept after a cancel too. The
// child edit can still be read here, since Qt deletes children only after this body.
TXMLSelecao::~TXMLSelecao()
{
    ConfigurarMemoriaRegistro(memoria_, std::dynamic_pointer_cast<settings::RegistryStorage>(memoria_.storage()));
    memoria_.save();
    // the folder is the company's, shared by its operators
    if (ModuloDados)
        ModuloDados->GravarOpcoes(kOpcoes, {kPasta + edtDir->text()});
}

namespace {

// The program's own file dialog, run modally (tests answer it through the modal runner).
QString EscolherNoDialogo(QWidget *dono, const QString &titulo, const QString &inicio, const QString &filtro, bool pasta)
{
    QFileDialog d(dono, titulo, inicio, filtro);
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setFileMode(pasta ? QFileDialog::Directory : QFileDialog::ExistingFile);
    if (pasta)
        d.setOption(QFileDialog::ShowDirsOnly, true);
    // Cancelling and accepting without a file both give an empty path, which the callers take as
    // "change nothing".
    if (ui::runModal(&d) != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(d.selectedFiles().first());
}

} // namespace

bool TXMLSelecao::eventFilter(QObject *objeto, QEvent *evento)
{
    // entering the folder edit refreshes the list too
    if (objeto == edtDir && evento->type() == QEvent::FocusIn)
        AtualizarTela();
    // The event goes on to the base class, so the edit still receives its focus normally.
    return QDialog::eventFilter(objeto, evento);
}

void TXMLSelecao::btnDirClick()
{
    const QString antes = edtDir->text().trimmed();
    const QString escolhida = EscolherNoDialogo(this, QStringLiteral("Pasta para pesquisa"), antes, QString(), true);
    // Picking the same folder again does nothing. Otherwise the refresh below is called by hand,
    // because setText does not emit editingFinished.
    if (escolhida.isEmpty() || escolhida == antes)
        return;
    edtDir->setText(escolhida);
    AtualizarTela();
}

void TXMLSelecao::btnBuscarArquivoClick()
{
    const QString escolhido = EscolherNoDialogo(this, QStringLiteral("Buscar imagem"), edtDir->text().trimmed(),
                                                QStringLiteral("Arquivos XML (*.XML *.xml)"), false);
    if (!escolhido.isEmpty())
        edtArquivoASerImportado->setText(escolhido);
}

// Sets where the import goes; the fields are only borrowed and must outlive the dialog. A null
// idDocXML means importing on its own: the dialog then stays open after each file, hence "Fechar"
// in place of "Cancelar".
void TXMLSelecao::DefinirDados(db::Field *idDocXML, const QString &titulo, const QString &descricao, db::Field *chaveNFe)
{
    idDocXML_ = idDocXML;
    titulo_ = titulo;
    descricao_ = descricao;
    chaveNFe_ = chaveNFe;
    if (!idDocXML)
        btnCancelar->setText(QStringLiteral("Fechar"));
}

void TXMLSelecao::AtualizarTela()
{
    // Hiding the list or the panel can move the focus into edtDir, whose event filter calls this
    // method again; the flag stops that nested call. Being static, it is shared by all instances.
    static bool atualizando = false;
    if (atualizando)
        return;
    atualizando = true;
    const QDir pasta(edtDir->text().trimmed());
    // A blank folder must give an empty list explicitly, because an empty QDir path means the
    // program's current directory.
    const QStringList arquivos =
        edtDir->text().trimmed().isEmpty() ? QStringList() : pasta.entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList unicos;
    for (const QString &a : arquivos)
        if (!unicos.contains(a))
            unicos << a;
    if (unicos.size() <= kMaximoDaLista) {
        TAmpulheta ampulheta;
        lstArquivos->clear();
        for (const QString &a : unicos)
            lstArquivos->addItem(a);
        lstArquivos->show();
        pnlBusca->hide();
        // Refilling the list drops the earlier selection, so the button is worked out again from
        // what is selected now.
        btnImportar->setEnabled(!arquivoEscolhido().isEmpty());
    } else {
        lstArquivos->hide();
        pnlBusca->show();
        lblArquivoASerImportado->setText(QString::fromUtf8("Esta pasta possui mais de 50 arquivos, apenas o primeiro foi mostrado abaixo, para "
                                                           "selecionar outro clique no botão a direita"));
        // There are at least 51 names here, so first() has one to give. The buttons are enabled
        // explicitly below, since setting the text already in the edit emits no textChanged.
        edtArquivoASerImportado->setText(pasta.filePath(unicos.first()));
        btnImportar->setEnabled(true);
        btnVisualizar->setEnabled(true);
    }
    atualizando = false;
}

// Gives the full path from whichever mode is on screen: the typed one without quotes, or the
// folder joined to the selected name. A current item may be unselected, so both conditions are
// tested before it counts.
QString TXMLSelecao::arquivoEscolhido() const
{
    if (pnlBusca->isVisibleTo(this))
        return semAspas(edtArquivoASerImportado->text());
    const QListWidgetItem *i = lstArquivos->currentItem();
    return i && i->isSelected() ? QDir(edtDir->text().trimmed()).filePath(i->text()) : QString();
}

// Returns the new row's id only when importing on its own. With a field the result is 0, as the
// row is left to the document's save.
int TXMLSelecao::btnImportarClick()
{
    const QString arquivo = arquivoEscolhido();
    if (arquivo.isEmpty())
        return 0;
    TAmpulheta ampulheta;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
    const QByteArray bytes = f.readAll();
    f.close();
    const QString chave = ChaveDoXML(bytes);
    // The bytes are handed on exactly as read; the conversion to UTF-8 serves only the search for
    // the key.
    sf::XMLAGuardar xml{bytes, titulo_, descricao_, QFileInfo(arquivo).fileName(), chave, false, arquivo};
    int id = 0;
    if (!idDocXML_)
        id = sf::InserirDocXML(xml);
    if (idDocXML_) {
        // The dataset has to be in edit mode before the key field can take a value, and an edit
        // already under way is kept.
        db::Dataset &m = idDocXML_->dataset();
        if (!m.isEditing())
            m.edit();
        // a file without a key of its own leaves the document's key as it was
        if (chaveNFe_ && !chave.isEmpty())
            chaveNFe_->setValue(chave);
        // stored and linked by the document's save, inside its transaction: a document
        // cancelled keeps no row
        sf::GuardarNaGravacao(m, std::move(xml));
        done(int(ui::ModalResult::Ok));
    } else {
        // With no field to fill, the window stays open for the next file and the folder is read
        // again.
        AtualizarTela();
    }
    return id;
}

void TXMLSelecao::btnVisualizarClick() { AbrirArquivoExterno(arquivoEscolhido()); }

void AbrirXMLSelecao(QWidget *dono, db::Field *idDocXML, const QString &titulo, const QString &descricao, db::Field *chaveNFe)
{
    // Only a positive id counts as an attached image; null and 0 go on to the file selection
    // below.
    if (idDocXML && !idDocXML->isNull() && idDocXML->asInteger() > 0) {
        const int id = idDocXML->asInteger();
        TXMLMostra mostra(dono);
        mostra.Carregar(id);
        switch (ui::ModalResult(ui::runModal(&mostra))) {
        case ui::ModalResult::Yes: {
            const QString caminho = GravarXMLTemporario(ModuloDados->Empresa, id, {});
            if (caminho.isEmpty())
                throw EErro(QStringLiteral("Não foi possível gravar o arquivo temporário do XML"));
            AbrirArquivoExterno(caminho);
            return;
        }
        // Clearing empties the field in the document's dataset and posts nothing here, so it takes
        // effect with the document's save. The DocXML row is not deleted by this code.
        case ui::ModalResult::No: {
            db::Dataset &m = idDocXML->dataset();
            if (!m.isEditing())
                m.edit();
            idDocXML->setValue(QVariant());
            sf::DescartarXMLDaGravacao(m);
            return;
        }
        // "Alterar" leaves the switch and goes on to the file selection, whose import replaces the
        // current image. OK and Cancel end here through the default.
        case ui::ModalResult::All: break;
        default: return;
        }
    }
    TXMLSelecao selecao(dono);
    selecao.DefinirDados(idDocXML, titulo, descricao, chaveNFe);
    ui::runModal(&selecao);
}

} // namespace dfe

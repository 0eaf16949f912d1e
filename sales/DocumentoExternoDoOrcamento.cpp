/*
 * Shows the window that imports, edits or deletes the document kept in a quote's field.
 * LigacaoOrcamentoExterno makes the link that calls EditarOrcamentoExterno, which puts the quote
 * in edit and runs the window over the field. The buttons write to the field at once, so closing
 * the window cancels nothing, and the change is stored or dropped with the quote's row. After each
 * change AjustarBotoes shows the controls that fit the field's new state.
 */
#include "sales/DocumentoExternoDoOrcamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"
#include "platform/ui/Modal.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

// The field is held by reference and has to outlive the window. Its dataset must already be in
// edit, since the buttons write to the field without checking.
TEdicaoOrcamentoExterno::TEdicaoOrcamentoExterno(QWidget *dono, db::Field &documento)
    : QDialog(dono), documento_(documento)
{
    setObjectName(QStringLiteral("EdicaoOrcamentoExterno"));
    setWindowTitle(QStringLiteral("Orçamento Externo"));
    auto *g = new QGridLayout;
    edtArquivoASerImportado = new QLineEdit(this);
    edtArquivoASerImportado->setObjectName(QStringLiteral("edtArquivoASerImportado"));
    auto *lblArquivo = new QLabel(QStringLiteral("Arquivo a ser importado"), this);
    // This label has no member of its own; AjustarBotoes finds it by this name, so both places
    // must agree.
    lblArquivo->setObjectName(QStringLiteral("lblArquivoASerImportado"));
    lblArquivo->setBuddy(edtArquivoASerImportado);
    g->addWidget(lblArquivo, 0, 0);
    g->addWidget(edtArquivoASerImportado, 0, 1);
    lblCaminhoDoWord = new QLabel(QStringLiteral("Caminho de instalação do Word"), this);
    lblCaminhoDoWord->setObjectName(QStringLiteral("lblCaminhoDoWord"));
    edtCaminhoDoWord = new QLineEdit(this);
    edtCaminhoDoWord->setObjectName(QStringLiteral("edtCaminhoDoWord"));
    lblCaminhoDoWord->setBuddy(edtCaminhoDoWord);
    g->addWidget(lblCaminhoDoWord, 1, 0);
    g->addWidget(edtCaminhoDoWord, 1, 1);
    const auto botao = [this](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // In a dialog, push buttons are auto-default, and Enter in one of the two text boxes would
        // press one of them.
        b->setAutoDefault(false);
        return b;
    };
    btnImportar = botao(QStringLiteral("Importar orçamento"), "btnImportar");
    btnEditar = botao(QStringLiteral("Editar orçamento"), "btnEditar");
    btnExcluir = botao(QStringLiteral("Excluir orçamento"), "btnExcluir");
    btnFechar = botao(QStringLiteral("Fechar"), "btnFechar");
    auto *barra = new QHBoxLayout;
    for (QPushButton *b : {btnImportar, btnEditar, btnExcluir})
        barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(btnFechar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(barra);
    resize(520, 150);

    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TEdicaoOrcamentoExterno::") + QString::fromLatin1(nome), f);
    };
    connect(btnImportar, &QPushButton::clicked, this, protegido("btnImportarClick", [this] { btnImportarClick(); }));
    connect(btnEditar, &QPushButton::clicked, this, protegido("btnEditarClick", [this] { EditarDocumento(); }));
    connect(btnExcluir, &QPushButton::clicked, this, protegido("btnExcluirClick", [this] { btnExcluirClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, protegido("btnFecharClick", [this] { btnFecharClick(); }));

    // the last file and the program's path, the operator's own
    memoria_ = std::make_unique<settings::FormStorage>(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")),
                                                       objectName());
    // The two keys are the ones btnFecharClick writes.
    edtArquivoASerImportado->setText(memoria_->readText(QStringLiteral("edtArquivoASerImportado.Text")));
    edtCaminhoDoWord->setText(memoria_->readText(QStringLiteral("CaminhoDoWord")));
    AjustarBotoes();
}

// Defined here because the header only declares FormStorage, and the unique_ptr needs the complete
// type to delete it.
TEdicaoOrcamentoExterno::~TEdicaoOrcamentoExterno() = default;

// A null field is what means "no document". It has to run after each change of the field, as
// nothing here watches the field for changes.
void TEdicaoOrcamentoExterno::AjustarBotoes()
{
    const bool vazio = documento_.isNull();
    for (QWidget *w : std::initializer_list<QWidget *>{edtArquivoASerImportado, btnImportar,
                                                       findChild<QLabel *>(QStringLiteral("lblArquivoASerImportado"))})
        w->setVisible(vazio);
    for (QWidget *w : std::initializer_list<QWidget *>{btnEditar, btnExcluir, lblCaminhoDoWord, edtCaminhoDoWord})
        w->setVisible(!vazio);
}

// The file's bytes go into the field as they are. A file that can't be opened raises before the
// field is touched, so the quote keeps what it had.
void TEdicaoOrcamentoExterno::btnImportarClick()
{
    QFile arquivo(edtArquivoASerImportado->text().trimmed());
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo.fileName()));
    documento_.setValue(arquivo.readAll());
    AjustarBotoes();
}

void TEdicaoOrcamentoExterno::btnExcluirClick()
{
    // Clearing sets the field to null rather than to empty bytes, which brings the import controls
    // back.
    documento_.clear();
    AjustarBotoes();
}

// The field is written only after every step has succeeded; an error at any point leaves the
// quote's document as it was.
void TEdicaoOrcamentoExterno::EditarDocumento()
{
    // Qt adds a random suffix to this name, so two windows open at once don't share a folder. The
    // object removes the folder when it goes out of scope, also when an exception leaves the
    // method.
    QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/_ORC"));
    if (!pasta.isValid())
        throw EErro(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta.path()));
    const QString nome = pasta.filePath(QStringLiteral("ORC1.doc"));
    {
        // The inner block closes the file before the program starts, so its content is fully
        // written and no handle is left open on it. Comparing the byte count catches a write cut
        // short, for example by a full disk.
        QFile arquivo(nome);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(documento_.asBytes()) != documento_.asBytes().size())
            throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(nome));
    }
    QStringList erros;
    // The call gives back the exit code, so the method goes on only when the program has ended.
    // The file is passed as a list entry, so spaces in the path need no quoting.
    const int codigo = ExecutarComandoConsole(edtCaminhoDoWord->text().trimmed(), QStringList{nome}, nullptr, &erros);
    const QString saidaDeErro = erros.join(QString());
    // Any text on the error output counts as a failure, even with exit code 0. The message is that
    // text followed by the code, such as [Exit code=1].
    if (codigo != 0 || !saidaDeErro.isEmpty())
        throw EErro(saidaDeErro + QStringLiteral("[Exit code=%1]").arg(codigo));
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Não foi possível ler o arquivo %1").arg(nome));
    documento_.setValue(arquivo.readAll());
    AjustarBotoes();
}

// The only place that stores the two texts: closing the window another way keeps the previous
// ones, though changes to the document stay in the field.
void TEdicaoOrcamentoExterno::btnFecharClick()
{
    memoria_->writeText(QStringLiteral("edtArquivoASerImportado.Text"), edtArquivoASerImportado->text());
    // A blank program path doesn't replace the stored one, whereas the import path is stored even
    // when blank.
    if (!edtCaminhoDoWord->text().trimmed().isEmpty())
        memoria_->writeText(QStringLiteral("CaminhoDoWord"), edtCaminhoDoWord->text().trimmed());
    memoria_->save();
    accept();
}

namespace sales {

// A row already in edit or insertion is left in that state, which keeps what the operator has
// typed so far. The window's result isn't needed, because its changes are already in the field.
void EditarOrcamentoExterno(QWidget *editor, db::Field &documento)
{
    db::Dataset &orcamento = documento.dataset();
    if (orcamento.state() != db::DatasetState::Edit && orcamento.state() != db::DatasetState::Insert)
        orcamento.edit();
    TEdicaoOrcamentoExterno janela(editor, documento);
    ui::runModal(&janela);
}

// The header is captured by reference and must live as long as the link can be clicked. The field
// is looked up at each click, so the header needn't be open when the label is created.
QLabel *LigacaoOrcamentoExterno(QWidget *editor, db::Dataset &cabecalho)
{
    auto *l = new QLabel(QString::fromUtf8("<a href=\"#\">Orçamento Externo</a>"), editor);
    l->setObjectName(QStringLiteral("lblOrcamentoExterno"));
    l->setVisible(PersonalizacaoCliente(18));
    // QLabel emits linkActivated as long as it isn't set to open links by itself, so the # address
    // is never followed. With the editor as context, the connection ends when the editor is
    // destroyed.
    QObject::connect(l, &QLabel::linkActivated, editor,
                     Protegido(editor, QStringLiteral("TEdicaoOrcamento::lblOrcamentoExternoClick"), [editor, &cabecalho] {
                         EditarOrcamentoExterno(editor, cabecalho.fieldByName(QString::fromUtf8("OrçamentoExterno")));
                     }));
    return l;
}

}

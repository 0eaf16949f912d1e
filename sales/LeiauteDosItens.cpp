/*
 * Shows an item's picture through a data-bound image and lets the order editor replace it from a
 * file. The link opens the edit window for the current item; its import reads the file, turns it
 * into bitmap bytes and writes them to the item's field, and the image shows that same field. The
 * item's dataset is the shared state: it must be in edit or insert before the field is written,
 * and nothing here posts it. The field and its dataset must therefore outlive the windows that
 * refer to them.
 */
#include "sales/LeiauteDosItens.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/imagens/DBImage.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TConsultaLeiaute::TConsultaLeiaute(QWidget *dono, db::DataSource *itens) : QDialog(dono)
{
    setWindowTitle(QStringLiteral("Consulta do leiaute"));
    auto *v = new QVBoxLayout(this);
    dbiLeiaute = new TDBImage(this);
    dbiLeiaute->setObjectName(QStringLiteral("dbiLeiaute"));
    // The image is tied to the source and not to a copy of the picture, so it follows the source's
    // current record.
    dbiLeiaute->DefinirDataSource(itens);
    dbiLeiaute->DefinirDataField(QStringLiteral("Leiaute"));
    dbiLeiaute->DefinirStretch(true);
    v->addWidget(dbiLeiaute, 1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(btnFechar);
    v->addLayout(barra);
    connect(btnFechar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    resize(480, 400);
}

TConsultaLeiauteOrcamento::TConsultaLeiauteOrcamento(QWidget *dono, db::DataSource *itens) : TConsultaLeiaute(dono, itens)
{
    setObjectName(QStringLiteral("ConsultaLeiauteOrcamento"));
    // Centres the window on its owner using the 480 by 400 size the base constructor has already
    // set. An owner at (100, 100) measuring 800 by 600 has its centre at (499, 399); less (239,
    // 199) the window goes to (260, 200).
    if (dono)
        move(dono->geometry().center() - rect().center());
}

TConsultaLeiautePedVenda::TConsultaLeiautePedVenda(QWidget *dono, db::DataSource *itens) : TConsultaLeiaute(dono, itens)
{
    setObjectName(QStringLiteral("ConsultaLeiautePedVenda"));
}

// Returns a reference to one static function shared by all these windows. Assigning to it replaces
// the chooser for every later search, so a temporary replacement has to be put back.
std::function<QString(QWidget *)> &TEdicaoLeiautePedVenda::EscolherArquivo()
{
    static std::function<QString(QWidget *)> escolher = [](QWidget *dono) {
        return QFileDialog::getOpenFileName(dono, QStringLiteral("Pesquisa"), QString(),
                                            QStringLiteral("Arquivos de Imagem (*.jpg *.jpeg *.bmp)"));
    };
    return escolher;
}

// Keeps a reference to the field, so the field must outlive the window.
TEdicaoLeiautePedVenda::TEdicaoLeiautePedVenda(QWidget *dono, db::Field &leiaute) : QDialog(dono), leiaute_(leiaute)
{
    setObjectName(QStringLiteral("EdicaoLeiautePedVenda"));
    setWindowTitle(QStringLiteral("Edicao do leiaute"));
    auto *v = new QVBoxLayout(this);
    dbiLeiaute = new TDBImage(this);
    dbiLeiaute->setObjectName(QStringLiteral("dbiLeiaute"));
    v->addWidget(dbiLeiaute, 1);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Arquivo a ser importado"), this));
    edtArquivoASerImportado = new QLineEdit(this);
    edtArquivoASerImportado->setObjectName(QStringLiteral("edtArquivoASerImportado"));
    linha->addWidget(edtArquivoASerImportado, 1);
    btnPesquisar = new QPushButton(QStringLiteral("..."), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    linha->addWidget(btnPesquisar);
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    linha->addWidget(btnImportar);
    v->addLayout(linha);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    barra->addWidget(btnOK);
    barra->addWidget(btnCancelar);
    v->addLayout(barra);
    resize(480, 420);

    // the picture follows the item the field belongs to
    fonte_ = std::make_unique<db::DataSource>(&leiaute.dataset());
    dbiLeiaute->DefinirDataSource(fonte_.get());
    dbiLeiaute->DefinirDataField(leiaute.fieldName());
    dbiLeiaute->DefinirStretch(true);

    connect(btnPesquisar, &QPushButton::clicked, this, [this] {
        const QString arquivo = EscolherArquivo()(this);
        // Cancelling the chooser gives an empty name, and the path already typed is kept.
        if (!arquivo.isEmpty())
            edtArquivoASerImportado->setText(arquivo);
    });
    connect(btnImportar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoLeiautePedVenda::btnImportarClick"), [this] { btnImportarClick(); }));
    connect(btnOK, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}

TEdicaoLeiautePedVenda::~TEdicaoLeiautePedVenda()
{
    // The members are destroyed before the base class deletes the child widgets. Without this line
    // the image would still hold a pointer to `fonte_` after the source was gone.
    dbiLeiaute->DefinirDataSource(nullptr);
}

void TEdicaoLeiautePedVenda::btnImportarClick()
{
    TAmpulheta ampulheta;
    // The file is read and converted before the item is touched, so a failure raises its error
    // with the item's state and picture unchanged.
    const QByteArray figura = sales::LeiauteDoArquivo(edtArquivoASerImportado->text());
    db::Dataset &item = leiaute_.dataset();
    if (item.state() != db::DatasetState::Edit && item.state() != db::DatasetState::Insert)
        item.edit();
    leiaute_.setValue(figura);
}

namespace sales {

// Only a closing quote is dropped: `"C:\fotos\logo.bmp"` with its quotes gives `bmp`. The cut is
// by length and not by the dot, so `logo.jpeg` gives `peg`, and a name shorter than three
// characters comes back whole.
QString ExtensaoDoLeiaute(const QString &arquivo)
{
    QString nome = arquivo;
    if (nome.endsWith(u'"'))
        nome.chop(1);
    return nome.right(3);
}

QByteArray LeiauteDoArquivo(const QString &arquivo)
{
    QString nome = arquivo.trimmed();
    // Paths pasted with surrounding quotes are accepted. The length test keeps a lone quote from
    // being taken as both the opening and the closing one.
    if (nome.size() >= 2 && nome.startsWith(u'"') && nome.endsWith(u'"'))
        nome = nome.mid(1, nome.size() - 2);
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Não foi possível abrir o arquivo %1").arg(nome));
    const QByteArray bytes = f.readAll();
    // a bitmap whatever the case of its extension
    if (ExtensaoDoLeiaute(arquivo.trimmed()).compare(QStringLiteral("bmp"), Qt::CaseInsensitive) == 0)
        return bytes;
    QBuffer entrada;
    entrada.setData(bytes);
    // The reader opens the buffer itself, since `entrada` has not been opened.
    QImageReader leitor(&entrada, "JPG");
    const QImage figura = leitor.read();
    if (figura.isNull())
        throw EErro(QStringLiteral("Imagem JPEG inválida: %1").arg(leitor.errorString()));
    QByteArray bitmap;
    // The buffer writes straight into `bitmap`, so the array holds the finished picture when the
    // save returns.
    QBuffer saida(&bitmap);
    saida.open(QIODevice::WriteOnly);
    if (!figura.save(&saida, "BMP"))
        throw EErro(QStringLiteral("Não foi possível converter a imagem em bitmap"));
    return bitmap;
}

void EditarLeiautePedVenda(QWidget *editor, db::Field &leiaute)
{
    db::Dataset &item = leiaute.dataset();
    const db::Field *produto = item.findField(QStringLiteral("NUMREF"));
    // A missing field, a null product and a number of zero or less all end quietly, with the
    // item's state unchanged.
    if (!produto || produto->isNull() || produto->value().toInt() <= 0)
        return;
    // The item enters edit before the window opens and remains so after it closes, as the window's
    // result is not read.
    if (item.state() != db::DatasetState::Edit && item.state() != db::DatasetState::Insert)
        item.edit();
    TEdicaoLeiautePedVenda janela(editor, leiaute);
    ui::runModal(&janela);
}

// The label belongs to `editor`, which deletes it. The handler keeps `itens` by reference, so the
// dataset must exist for as long as the link can be clicked.
QLabel *LigacaoLeiautePedVenda(QWidget *editor, db::Dataset &itens)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">Leiaute do item selecionado</a>"), editor);
    l->setObjectName(QStringLiteral("lblLeiaute"));
    l->setVisible(PersonalizacaoCliente(14));
    QObject::connect(l, &QLabel::linkActivated, editor,
                     Protegido(editor, QStringLiteral("TEdicaoPedVenda::lblLeiauteClick"), [editor, &itens] {
                         // Checked at each click, as the items may have been closed or emptied
                         // since the link was made.
                         if (itens.isActive() && !itens.isEmpty())
                             EditarLeiautePedVenda(editor, itens.fieldByName(QStringLiteral("Leiaute")));
                     }));
    return l;
}

}

/*
 * Maintains two pieces of supplier data: the flag that exempts a supplier from linking document
 * images, and the supplier's purchasing contact. The first is a keyed edit window on the shared
 * edit base, which loads one supplier, shows its name beside the key and refuses new records at
 * two points. The second is a standalone dialog that looks the contact up by supplier and name
 * when it is built and writes it with direct SQL when closed by its button. The id found at that
 * lookup decides between update and insert.
 */
#include "CM/fornecedores/FornecedoresSemDocumento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returns the first column of the first row, or an invalid QVariant when nothing matches, which
// callers can turn into an empty text. The SQL must have a parameter named N.
QVariant Ler(const QString &sql, const QVariant &n, db::Connection &c)
{
    db::Dataset d(QStringLiteral("leitura"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.paramByName(QStringLiteral("N")).setValue(n);
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

} // namespace

TEdicaoFornecedoresSemDocumento::TEdicaoFornecedoresSemDocumento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoFornecedoresSemDocumento"));
    setWindowTitle(QString::fromUtf8("Edição Fornecedores Sem Obrigatoriedade de Documento Vinculado"));
    setFixedSize(528, 140);
    btnOK->hide();
    // existing suppliers are only edited
    btnIncluir->hide();
    btnExcluir->hide();

    auto *campos = new QFormLayout;
    edtNumcad = new TDBChave(this);
    edtNumcad->setObjectName(QStringLiteral("edtNumcad"));
    edtNumcad->DefinirDataSource(&dtsTabelaEdicao);
    edtNumcad->SearchField = QStringLiteral("FORNECEDOR");
    edtNumcad->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    lblNomecad = new QLabel(this);
    lblNomecad->setObjectName(QStringLiteral("lblNomecad"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtNumcad);
    linha->addWidget(lblNomecad, 1);
    auto *rotulo = new QLabel(QStringLiteral("Fornecedor"), this);
    rotulo->setBuddy(edtNumcad);
    campos->addRow(rotulo, linha);
    cbxFornecedoresSemDocumento = new TDBCheckBox(this);
    cbxFornecedoresSemDocumento->setObjectName(QStringLiteral("cbxFornecedoresSemDocumento"));
    cbxFornecedoresSemDocumento->setText(QString::fromUtf8("O fornecedor é isento de obrigatoriedade de vínculo de imagem dos documentos"));
    // The column holds the letters S and N, not a boolean; other code reading
    // FornecedoresSemDocumento has to compare with these.
    cbxFornecedoresSemDocumento->ValueChecked = QStringLiteral("S");
    cbxFornecedoresSemDocumento->ValueUnchecked = QStringLiteral("N");
    cbxFornecedoresSemDocumento->DefinirDataSource(&dtsTabelaEdicao);
    cbxFornecedoresSemDocumento->DefinirDataField(QStringLiteral("FornecedoresSemDocumento"));
    campos->addRow(QString(), cbxFornecedoresSemDocumento);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();

    TabelaEdicao.setSql(QStringList{QStringLiteral("select Fornecedor, FornecedoresSemDocumento from Fornec"),
                                    QStringLiteral("where Fornecedor=:CHAVE")});
    // the supplier's name beside the key after each record shown
    const auto nome = [this](db::Dataset &d) {
        // With no record, or a null key, the text stays empty, so the name of the previous
        // supplier does not remain on screen.
        const db::Field *f = d.findField(QStringLiteral("Fornecedor"));
        QString texto;
        if (f && !f->isNull() && ModuloDados)
            texto = Ler(QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :N"), f->value(), ModuloDados->Geral).toString();
        lblNomecad->setText(texto);
    };
    // Both events are needed: one covers a query just opened, the other a move to another record.
    // They are chained before the open below so that the first opening already sets the label.
    TabelaEdicao.afterOpen.chain(nome);
    TabelaEdicao.afterScroll.chain(nome);
    // Comes after the key's data source, search field and numbering mode are set.
    edtNumcad->Loaded();
    TabelaEdicao.open();
    Inicializar();
}

// Refuses only while a new record is being inserted; changes to a loaded supplier pass.
bool TEdicaoFornecedoresSemDocumento::PodeGravar()
{
    return TabelaEdicao.state() != db::DatasetState::Insert;
}

// Tests the same state as PodeGravar but raises an error, so a write that gets this far on a new
// record ends with a message to the operator.
void TEdicaoFornecedoresSemDocumento::AntesDeGravarRegistro()
{
    if (TabelaEdicao.state() == db::DatasetState::Insert)
        throw EErro(QString::fromUtf8("Só os fornecedores já cadastrados podem ser editados aqui."));
}

void AbrirEdicaoFornecedoresSemDocumento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoFornecedoresSemDocumento(ui::mainWindow(), std::move(solicitante)));
}

namespace cm {

bool EmailValido(const QString &email)
{
    return email.contains(u'@') && email.contains(u'.') && !email.contains(u' ');
}

} // namespace cm

// Builds the fields and then fills them from the contact with this supplier and name. When none is
// found the boxes stay empty and id_ stays 0, which marks the contact as new.
TEdicaoContatoCompras::TEdicaoContatoCompras(QWidget *dono, const QString &nome, int numcad) : QDialog(dono), numcad_(numcad)
{
    setObjectName(QStringLiteral("EdicaoContatoCompras"));
    setWindowTitle(QString::fromUtf8("Edição de contato"));
    // The dialog deletes itself when it closes, including through accept, so it has to be created
    // with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *campos = new QFormLayout;
    const auto campo = [&](const char *nomeDoCampo, const char *rotulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nomeDoCampo));
        campos->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    edtNome = campo("edtNome", "Nome do contato");
    edtTelefone = campo("edtTelefone", "Telefone");
    edtEmail = campo("edtEmail", "Email");
    btnfechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnfechar->setObjectName(QStringLiteral("btnfechar"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(btnfechar, 0, Qt::AlignRight);
    // The handler raises EErro on a bad e-mail and Qt does not support exceptions leaving a slot,
    // hence the wrapper.
    connect(btnfechar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoContatoCompras::btnfecharClick"), [this] { btnfecharClick(); }));

    db::Dataset d(QStringLiteral("qryContato"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select IdContato, Nome, Telefone, Email from CONTATOS where NUMCAD = :NUMCAD and NOME = :NOME"));
    d.paramByName(QStringLiteral("NUMCAD")).setValue(numcad);
    d.paramByName(QStringLiteral("NOME")).setValue(nome);
    d.open();
    // a new contact starts without a name: the operator types it
    if (!d.isEmpty()) {
        // Kept so that saving finds the row by its id even after the name is edited.
        id_ = d.fieldByName(QStringLiteral("IdContato")).asInteger();
        edtNome->setText(d.fieldByName(QStringLiteral("Nome")).asString());
        edtTelefone->setText(d.fieldByName(QStringLiteral("Telefone")).asString());
        edtEmail->setText(d.fieldByName(QStringLiteral("Email")).asString());
    }
}

void TEdicaoContatoCompras::btnfecharClick()
{
    // Checked before anything is written, so a refused e-mail leaves the table as it was.
    if (!cm::EmailValido(edtEmail->text()))
        throw EErro(QString::fromUtf8("O e-mail informado é inválido."));
    // These three values serve both statements; each branch adds only the one parameter it needs
    // besides them.
    db::Params p;
    p.add(db::Param(QStringLiteral("NOME"))).setValue(edtNome->text());
    p.add(db::Param(QStringLiteral("TEL"))).setValue(edtTelefone->text());
    p.add(db::Param(QStringLiteral("EMAIL"))).setValue(edtEmail->text());
    if (id_) {
        // Updating by id lets the name itself change: a contact opened as "Ana" with id 7 and
        // retyped as "Ana Paula" is still row 7, not a second contact.
        p.add(db::Param(QStringLiteral("ID"))).setValue(id_);
        ModuloDados->Empresa.execute(QStringLiteral("update CONTATOS set Nome = :NOME, Telefone = :TEL, Email = :EMAIL where IdContato = :ID"), p);
    } else {
        // The supplier is written only on insert; an update never moves a contact to another
        // supplier or sector. If PEMPRESA has no row, the inner select gives null and the contact
        // is inserted without a sector.
        p.add(db::Param(QStringLiteral("NUMCAD"))).setValue(numcad_);
        // the contact sector of the quotation maps
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into CONTATOS (Numcad, Nome, Setor, Telefone, Email) select :NUMCAD, :NOME, "
                                                       "(select [SetorMapaCotação] from PEMPRESA), :TEL, :EMAIL"),
                                     p);
    }
    // Reached only after the statement has run; if it raises an error the dialog stays open with
    // what was typed.
    accept();
}

// The supplier exemption editor and the purchasing contact on a new company of either engine:
// an existing supplier loaded by its key with its name, its flag saved; a registration without
// a supplier row never written; the contact's e-mail checked as cases, a new contact of the
// quotation-map sector, an existing one changed in place.
#include "CM/fornecedores/FornecedoresSemDocumento.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Exercises two windows by calling their methods directly, without showing them, and reads the
// tables after the saves. The seed has supplier 500, with a supplier row and one purchasing
// contact, and registration 600, with a name alone. The exemption editor follows a fixed sequence
// of key, fetch, edit and save; the contact window settles when it is built, from the name and
// supplier given, whether it edits a contact or creates one.
class FornecedoresSemDocumento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (500, 'Fornecedor Um'), (600, 'Sem Fornec')"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into FORNEC (FORNECEDOR) values (500)"));
        ModuloDados->Empresa.execute(QString::fromUtf8("update PEMPRESA set [SetorMapaCotação] = 'Compras'"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor, Email) values (500, 'Ana', 'Compras', 'ana@x.com')"));
    }
    // Opens read-only, apart from the windows' own datasets, and gives null when no row is found.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    ui::RecordingPresenter presenter;
};

TEST_F(FornecedoresSemDocumento, FornecedorExistenteEditadoENuncaCriado)
{
    TEdicaoFornecedoresSemDocumento e;
    // With both buttons hidden the editor offers neither a new record nor a deletion.
    EXPECT_TRUE(e.btnIncluir->isHidden());
    EXPECT_TRUE(e.btnExcluir->isHidden());
    e.DefinirTextoDaChave(QStringLiteral("500"));
    e.BuscarRegistroDaChave();
    EXPECT_EQ(e.lblNomecad->text(), QStringLiteral("Fornecedor Um"));
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("FornecedoresSemDocumento")).setValue(QStringLiteral("S"));
    QString mensagem;
    // A failed save is reported through mensagem, so the test takes an empty text as success and
    // then confirms it in the table.
    e.GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select FornecedoresSemDocumento from FORNEC where FORNECEDOR = 500")).toString(), QStringLiteral("S"));

    e.DefinirTextoDaChave(QStringLiteral("600"));
    e.BuscarRegistroDaChave();
    // Without a supplier row the editor may or may not be left in insert state. If it is, a save
    // is really tried, and the count must stay at 1 either way.
    if (e.TabelaEdicao.state() == db::DatasetState::Insert) {
        e.TabelaEdicao.fieldByName(QStringLiteral("FornecedoresSemDocumento")).setValue(QStringLiteral("S"));
        e.GravarRegistro(false, mensagem, nullptr, true);
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FORNEC")).toInt(), 1) << "no supplier created";
}

TEST_F(FornecedoresSemDocumento, ContatoComEmailValidoGravado)
{
    // A space or a missing dot makes an address invalid, and so does an empty text. The dot may
    // stand before the @, as in a.b@c.
    const struct {
        const char *email;
        bool valido;
    } casos[] = {{"ana@x.com", true}, {"ana @x.com", false}, {"ana@xcom", false}, {"", false}, {"a.b@c", true}};
    for (const auto &c : casos)
        EXPECT_EQ(cm::EmailValido(QString::fromLatin1(c.email)), c.valido) << c.email;

    // a new contact: no name though one was passed, the quotation-map sector
    auto *novo = new TEdicaoContatoCompras(nullptr, QStringLiteral("Bruno"), 500);
    // Supplier 500 has no contact called Bruno, so the window opens as new.
    EXPECT_TRUE(novo->Novo());
    EXPECT_TRUE(novo->edtNome->text().isEmpty());
    novo->edtNome->setText(QStringLiteral("Bruno"));
    novo->edtEmail->setText(QStringLiteral("bruno x.com"));
    // The refusal comes as an exception and nothing is written: the count below stays at 1, Ana
    // alone.
    try {
        novo->btnfecharClick();
        ADD_FAILURE() << "invalid e-mail";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("O e-mail informado é inválido."));
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTATOS")).toInt(), 1);
    novo->edtEmail->setText(QStringLiteral("bruno@x.com"));
    novo->btnfecharClick();
    // The sector was never typed; it is the one SetUp stored in PEMPRESA.
    EXPECT_EQ(Valor(QStringLiteral("select Setor from CONTATOS where Nome = 'Bruno' and Numcad = 500")).toString(), QStringLiteral("Compras"));
    // Built with new and a null first argument, and still there after saving, so the test deletes
    // it.
    delete novo;

    auto *ana = new TEdicaoContatoCompras(nullptr, QStringLiteral("Ana"), 500);
    EXPECT_FALSE(ana->Novo());
    EXPECT_EQ(ana->edtEmail->text(), QStringLiteral("ana@x.com"));
    // Only the telephone changes; the count of 2 below, Ana and Bruno, shows that no second row
    // was made for her.
    ana->edtTelefone->setText(QStringLiteral("5555-0000"));
    ana->btnfecharClick();
    EXPECT_EQ(Valor(QStringLiteral("select Telefone from CONTATOS where Nome = 'Ana'")).toString(), QStringLiteral("5555-0000"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTATOS")).toInt(), 2);
    delete ana;
}

}

// The supplier's PIX key: the check of each key type with the operator's messages, the edit mask
// by type and length, a change of type, and the check in the field and before the save.
#include "CadastroDeTeste.h"

namespace {

// Turns the outcome of the check into text, so that the table below can compare accepted and
// refused keys alike: an empty string means ValidarChave returned without throwing. Only EErro is
// caught; another exception would leave the function and fail the test.
QString MensagemDaChave(const QString &tipo, const QString &chave)
{
    try {
        TChavePixFornecedor::ValidarChave(tipo, chave);
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

TEST(ChavePix, ValidacaoPorTipo)
{
    // ValidarChave receives the type as the combo's full text, code and description, not the bare
    // code that the row stores.
    const QString telefone = QStringLiteral("01 - Telefone");
    const QString email = QStringLiteral("02 - E-mail");
    const QString documento = QStringLiteral("03 - CPF/CNPJ");
    const QString aleatoria = QStringLiteral("04 - Chave aleatória");
    const QString erroTelefone = QStringLiteral("É preciso informar um telefone válido na Chave do PIX");
    const QString erroCnpj = QStringLiteral("É preciso informar um CNPJ válido na chave do PIX.");
    const QString erroCpf = QStringLiteral("É preciso informar um CPF válido na chave do PIX.");
    const QString erroDocumento = QStringLiteral("É preciso informar um CNPJ ou CPF válido na chave do PIX.");
    const QString erroEmail = QStringLiteral("É preciso informar um e-mail válido na chave do PIX");
    const QString erroAleatoria = QStringLiteral("É preciso informar uma chave de PIX válida, com 32 caracteres");
    struct Caso {
        QString tipo, chave, erro;
    };
    // An empty key passes under the telephone and the document type. A telephone needs 10 or 11
    // digits, so 9 and 12 are refused. The length picks the document check and its message: 14
    // digits are judged as a CNPJ (ending 61 passes, 62 does not), 11 as a CPF, and 12 get the
    // message naming both. An e-mail needs an at sign and a dot, but the dot may stand before the
    // sign, as in a.b@c. A random key counts 32 characters without hyphens; the hyphenated form
    // has 36. With no type nothing is checked.
    const Caso casos[] = {
        {telefone, QString(), QString()},
        {telefone, QStringLiteral("3132345678"), QString()},
        {telefone, QStringLiteral("31987654321"), QString()},
        {telefone, QStringLiteral("987654321"), erroTelefone},
        {telefone, QStringLiteral("319876543210"), erroTelefone},
        {documento, QStringLiteral("11444777000161"), QString()},
        {documento, QStringLiteral("11444777000162"), erroCnpj},
        {documento, QStringLiteral("52998224725"), QString()},
        {documento, QStringLiteral("52998224726"), erroCpf},
        {documento, QStringLiteral("529982247250"), erroDocumento},
        {documento, QString(), QString()},
        {email, QStringLiteral("pagamentos@fornecedor.com.br"), QString()},
        {email, QStringLiteral("pagamentos@fornecedor"), erroEmail},
        {email, QStringLiteral("pagamentos.fornecedor.com"), erroEmail},
        {email, QStringLiteral("a.b@c"), QString()},
        {aleatoria, QStringLiteral("123e4567-e89b-12d3-a456-426614174000"), erroAleatoria},
        {aleatoria, QStringLiteral("123e4567e89b12d3a456426614174000"), QString()},
        {QString(), QStringLiteral("qualquer coisa"), QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MensagemDaChave(c.tipo, c.chave), c.erro) << c.tipo.toStdString() << " / " << c.chave.toStdString();
}

TEST(ChavePix, MascaraELarguraPorTipo)
{
    struct Caso {
        const char *tipo;
        int tamanho;
        const char *mascara;
    };
    // Here the type is the two-digit code alone. The length chooses between two masks of one type:
    // 10 digits give the four-four telephone mask, while 11 and also 0 give the five-four one, so
    // an empty field is ready for the longer number. A document of 12 digits is neither a CPF nor
    // a CNPJ and gets no mask.
    const Caso casos[] = {
        {"01", 10, "(aa) aaaa-aaaa;0;_"}, {"01", 11, "(aa) aaaaa-aaaa;0;_"}, {"01", 0, "(aa) aaaaa-aaaa;0;_"},
        {"03", 14, "aa.aaa.aaa/aaaa-aa;0;_"}, {"03", 11, "aaa.aaa.aaa-aa;0;_"}, {"03", 12, ""},
        {"02", 10, ""}, {"04", 32, ""}, {"", 11, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TChavePixFornecedor::MascaraDaChave(QString::fromLatin1(c.tipo), c.tamanho), QString::fromLatin1(c.mascara))
            << c.tipo << " " << c.tamanho;
    // The width is the longest key the type admits, whatever the present key: 14 for a document,
    // which also holds the 11 digits of a CPF.
    EXPECT_EQ(TChavePixFornecedor::LarguraDaChave(QStringLiteral("01 - Telefone")), 11);
    EXPECT_EQ(TChavePixFornecedor::LarguraDaChave(QStringLiteral("03 - CPF/CNPJ")), 14);
    EXPECT_EQ(TChavePixFornecedor::LarguraDaChave(QStringLiteral("04 - Chave aleatória")), 32);
    EXPECT_EQ(TChavePixFornecedor::LarguraDaChave(QStringLiteral("02 - E-mail")), 255);
    EXPECT_EQ(TChavePixFornecedor::TextoDoCodigo(QStringLiteral("04")), QStringLiteral("04 - Chave aleatória"));
}

class ChavePixNoCadastro : public CadastroConectado {};

TEST_F(ChavePixNoCadastro, TrocaDeTipoCampoEGravacao)
{
    registrar(70, QStringLiteral("11444777000161"));
    // The row is written straight to the database with the bare code 01, before Carregar reads it.
    empresa(QStringLiteral("insert into FORNEC (FORNECEDOR, TipoChavePIX, ChavePIX) values (70, '01', '3132345678')"));
    TCadastroDeTeste *janela = novaJanela();
    janela->cbxTipoChavePix->setCurrentText(QStringLiteral("01 - Telefone"));
    janela->Carregar(70);
    db::Dataset &forn = janela->qryFornecedor;
    db::Field &chave = forn.fieldByName(QStringLiteral("ChavePIX"));
    // the row loaded: a telephone of 10 digits
    EXPECT_EQ(chave.editMask(), QStringLiteral("(aa) aaaa-aaaa;0;_"));

    // A key of another kind typed into the field is refused and the stored one stays.
    definir(forn, "TipoChavePIX", QStringLiteral("01"));
    // setValue itself must throw. ADD_FAILURE marks the test as failed if it returns, yet lets the
    // remaining steps run.
    try {
        chave.setValue(QStringLiteral("319876"));
        ADD_FAILURE() << "accepted";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("É preciso informar um telefone válido na Chave do PIX"));
    }
    // The check runs before the value is taken, so a refused key leaves the earlier one in the
    // field.
    EXPECT_EQ(chave.asString(), QStringLiteral("3132345678"));
    chave.setValue(QStringLiteral("31987654321"));
    // The exit handler is called directly, with no focus change. The key now has 11 digits, so the
    // middle block of the mask grows from four to five.
    janela->Pix->edtChavePIXExit();
    EXPECT_EQ(chave.editMask(), QStringLiteral("(aa) aaaaa-aaaa;0;_"));

    // Changing the type to a random key refuses the telephone at once; the new type stays.
    definir(forn, "TipoChavePIX", QStringLiteral("04"));
    // The row's code and the combo's text are set separately, and both must name the new type
    // before the change handler runs.
    janela->cbxTipoChavePix->setCurrentText(QStringLiteral("04 - Chave aleatória"));
    try {
        // The key is still 31987654321, 11 characters where the random type wants 32, so the
        // handler throws.
        janela->Pix->cbxTipoChavePixChange();
        ADD_FAILURE() << "accepted";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("É preciso informar uma chave de PIX válida, com 32 caracteres"));
    }
    // Type, width and mask already follow the new choice although the handler threw; the operator
    // can then correct the key under the right format.
    EXPECT_EQ(campo(forn, "TipoChavePIX"), QStringLiteral("04"));
    EXPECT_EQ(chave.displayWidth(), 32);
    EXPECT_EQ(chave.editMask(), QString());

    // The save stops before the transaction while the key does not fit.
    EXPECT_EQ(janela->Gravar(), QStringLiteral("É preciso informar uma chave de PIX válida, com 32 caracteres"));
    // Read from the database, not from the form's row: the stored type is still 01 while the row
    // being edited says 04.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select TipoChavePIX from FORNEC where FORNECEDOR=70")).toString(), QStringLiteral("01"));
    // ... but not while the supplier tab is hidden
    ui::setPageVisible(janela->tbsFornecedor, false);
    // The same misfit key is still in the row, so only the hidden tab explains why nothing is
    // thrown. The tab is shown again for the steps that follow.
    EXPECT_NO_THROW(janela->Pix->AntesDeGravarRegistro());
    ui::setPageVisible(janela->tbsFornecedor, true);

    // A CPF/CNPJ key shows its mask by its length.
    definir(forn, "TipoChavePIX", QStringLiteral("03"));
    janela->cbxTipoChavePix->setCurrentText(QStringLiteral("03 - CPF/CNPJ"));
    // The type has to change first: under 04 this 14-digit key would be refused for not having 32
    // characters.
    chave.setValue(QStringLiteral("11444777000161"));
    janela->Pix->cbxTipoChavePixChange();
    EXPECT_EQ(chave.editMask(), QStringLiteral("aa.aaa.aaa/aaaa-aa;0;_"));
    EXPECT_EQ(chave.displayWidth(), 14);
    // The edit box carries the field's mask translated to Qt's own notation, so the expected value
    // goes through the same conversion.
    EXPECT_EQ(janela->edtChavePIX->inputMask(), ui::inputMaskFromEditMask(QStringLiteral("aa.aaa.aaa/aaaa-aa;0;_")));

    // A type with an empty key saves.
    chave.setValue(QVariant());
    EXPECT_EQ(janela->Gravar(), QString());
    // In SQL a null joined to text gives null, hence the isnull: the answer is 03/ whether the
    // empty key was stored as null or as an empty text.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select TipoChavePIX + '/' + isnull(ChavePIX, '') from FORNEC where FORNECEDOR=70")).toString(),
              QStringLiteral("03/"));
}

TEST_F(ChavePixNoCadastro, SemComboOTipoEOGravado)
{
    registrar(71, QStringLiteral("11444777000161"));
    empresa(QStringLiteral("insert into FORNEC (FORNECEDOR, TipoChavePIX, ChavePIX) values (71, '02', 'a@b.com')"));
    TCadastroDeTeste *janela = novaJanela();
    janela->Carregar(71);
    // A second checker on the same dataset, given no controls: the type can only come from the
    // code stored in the row, here 02.
    TChavePixFornecedor semCombo(*janela, janela->qryFornecedor, nullptr, nullptr, nullptr);
    EXPECT_EQ(semCombo.TextoDoTipo(), QStringLiteral("02 - E-mail"));
    // a combo showing the bare code, or nothing yet, is read by the code
    EXPECT_EQ(janela->Pix->TextoDoTipo(), QStringLiteral("02 - E-mail"));
    // setCurrentText on a combo that is not editable only selects an existing item, so the bare
    // code is added first. The answer is then type 03 although the row still holds 02: what the
    // combo shows comes before the row.
    janela->cbxTipoChavePix->addItem(QStringLiteral("03"));
    janela->cbxTipoChavePix->setCurrentText(QStringLiteral("03"));
    EXPECT_EQ(janela->Pix->TextoDoTipo(), QStringLiteral("03 - CPF/CNPJ"));
    // Back to the first item, so that the row's 02 decides again in the next step.
    janela->cbxTipoChavePix->setCurrentIndex(0);
    // the field's own check reads the type by the stored code while the combo shows none
    try {
        definir(janela->qryFornecedor, "ChavePIX", QStringLiteral("sem-arroba.com"));
        ADD_FAILURE() << "accepted";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("É preciso informar um e-mail válido na chave do PIX"));
    }
    // a key that reached the row unchecked is still refused before the save
    janela->qryFornecedor.fieldByName(QStringLiteral("ChavePIX")).onValidate.clear();
    // With the field's own check removed above, the bad key enters the row without an exception.
    // This leaves AntesDeGravarRegistro as the one to refuse it, again by the row's type.
    definir(janela->qryFornecedor, "ChavePIX", QStringLiteral("sem-arroba.com"));
    try {
        semCombo.AntesDeGravarRegistro();
        ADD_FAILURE() << "accepted";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("É preciso informar um e-mail válido na chave do PIX"));
    }
}

}

// The tax and accounting settings of clients and suppliers on a registration of a real server
// folder: the checks before a save, the flags a person cannot have, the company's default
// accounts, the Simples Nacional rule, what the company's parameters show, and the posting-rule
// dialog of the accounts.
#include "CadastroDeTeste.h"

#include "Cb/Contabilizacao.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

class Tributos : public CadastroConectado {};

// Runs the cases on the one client row of registration 10, calling the check directly, then
// repeats one refusal through a real save. Each case sets all eight fields, so no value carries
// over from the case before.
TEST_F(Tributos, ChecagensAntesDeGravarEAvisoDoMunicipioDeEntrega)
{
    const QString retencao = QStringLiteral(
        "CST do PIS/COFINS incompatível para cliente com retenção destes tributos. Ajuste as informações na guia Cliente/Tributos.");
    const QString semRetencao = QStringLiteral(
        "CST do PIS/COFINS incompatível para cliente sem retenção destes tributos. Ajuste as informações na guia Cliente/Tributos.");
    const QString contribuinte = QStringLiteral(
        "CST do IPI incompatível para cliente contribuinte do IPI. Ajuste as informações na guia Cliente/Tributos.");
    const QString naoContribuinte = QStringLiteral(
        "CST do IPI incompatível para cliente não contribuinte do IPI. Ajuste as informações na guia Cliente/Tributos.");
    const QString aviso = QStringLiteral("O município do endereço de entrega ficou em branco. Favor verificar.");
    // One row of the table: the values put in the client and registration fields, the error
    // expected (empty when the check passes) and whether the delivery warning is expected.
    struct Caso {
        const char *nome;
        QVariant retem, cstPis, contribuinteIpi, cstIpi;
        QVariant endent, estadoent, cidadeent, cidade;
        QString erro;
        bool avisa;
    };
    const QVariant nulo;
    // Two blanks stand for a CST chosen as none, null for one never chosen. For PIS/COFINS both
    // get the same answer: with 'N' in RetemPISCOFINS they are refused, with 'S' they pass.
    const QString sp = QStringLiteral("  ");
    // RetemPISCOFINS 'S' excludes a CST and 'N' demands one, so 'S' with "01" is refused and 'N'
    // with "06" passes; ContribuinteIPI and CSTIPI follow the same pattern. The first failure ends
    // the check: with both pairs wrong only the PIS/COFINS text comes. The warning needs a
    // delivery address, a delivery state and a registration city, with the delivery city missing,
    // and doesn't come when a CST was refused.
    const Caso casos[] = {
        {"nothing set yet passes", nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, {}, false},
        {"debit generated with a CST", "S", "01", nulo, nulo, nulo, nulo, nulo, nulo, retencao, false},
        {"debit generated without a CST", "S", sp, nulo, nulo, nulo, nulo, nulo, nulo, {}, false},
        {"debit generated, CST never chosen", "S", nulo, nulo, nulo, nulo, nulo, nulo, nulo, {}, false},
        {"no debit, CST none", "N", sp, nulo, nulo, nulo, nulo, nulo, nulo, semRetencao, false},
        {"no debit, CST never chosen", "N", nulo, nulo, nulo, nulo, nulo, nulo, nulo, semRetencao, false},
        {"no debit with a CST", "N", "06", nulo, nulo, nulo, nulo, nulo, nulo, {}, false},
        {"IPI contributor with a CST", nulo, nulo, "S", "50", nulo, nulo, nulo, nulo, contribuinte, false},
        {"IPI contributor without", nulo, nulo, "S", sp, nulo, nulo, nulo, nulo, {}, false},
        {"not an IPI contributor, no CST", nulo, nulo, "N", sp, nulo, nulo, nulo, nulo, naoContribuinte, false},
        {"not an IPI contributor with a CST", nulo, nulo, "N", "53", nulo, nulo, nulo, nulo, {}, false},
        {"PIS/COFINS before IPI", "S", "01", "S", "50", nulo, nulo, nulo, nulo, retencao, false},
        {"delivery without its city", nulo, nulo, nulo, nulo, "Rua A", "MG", nulo, "Belo Horizonte", {}, true},
        {"delivery with its city", nulo, nulo, nulo, nulo, "Rua A", "MG", "Contagem", "Belo Horizonte", {}, false},
        {"delivery without state", nulo, nulo, nulo, nulo, "Rua A", nulo, nulo, "Belo Horizonte", {}, false},
        {"registration without city", nulo, nulo, nulo, nulo, "Rua A", "MG", nulo, nulo, {}, false},
        {"a refused CST is told before the warning", "N", sp, nulo, nulo, "Rua A", "MG", nulo, "Belo Horizonte", semRetencao, false},
    };
    registrar(10, QStringLiteral("11444777000161"));
    empresa(QStringLiteral("insert into CLIENTE (CLIENTE) values (10)"));
    TCadastroDeTeste *janela = novaJanela();
    janela->Carregar(10);
    ASSERT_FALSE(janela->qryCliente.isEmpty());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Without this a warning shown for an earlier case would still be found in this one.
        presenter.shown.clear();
        // CIDADE belongs to the registration, the other seven fields to the client row.
        definir(janela->TabelaEdicao, "CIDADE", caso.cidade);
        db::Dataset &cli = janela->qryCliente;
        definir(cli, "RetemPISCOFINS", caso.retem);
        definir(cli, "CSTPISCOFINS", caso.cstPis);
        definir(cli, "ContribuinteIPI", caso.contribuinteIpi);
        definir(cli, "CSTIPI", caso.cstIpi);
        definir(cli, "ENDENT", caso.endent);
        definir(cli, "ESTADOENT", caso.estadoent);
        definir(cli, "CIDADEENT", caso.cidadeent);
        QString erro;
        try {
            // Only an EErro is expected here. Another kind of exception would leave the test body
            // and fail the test.
            janela->Tributos->AntesDeGravarRegistro();
        } catch (const EErro &e) {
            erro = e.Mensagem();
        }
        EXPECT_EQ(erro, caso.erro);
        EXPECT_EQ(presenter.texts().contains(aviso), caso.avisa) << mostrado().toStdString();
    }

    // The client part applies only while the client tab is shown.
    definir(janela->qryCliente, "RetemPISCOFINS", QStringLiteral("S"));
    definir(janela->qryCliente, "CSTPISCOFINS", QStringLiteral("01"));
    // The row now holds 'S' with "01", a pair refused in the table above, so passing here comes
    // from the hidden page.
    ui::setPageVisible(janela->tbsCliente, false);
    EXPECT_NO_THROW(janela->Tributos->AntesDeGravarRegistro());
    // Shown again, because the refusal expected from the save below needs the client part of the
    // check.
    ui::setPageVisible(janela->tbsCliente, true);

    // Through the save: refused before the transaction, nothing written, the row still edited.
    EXPECT_EQ(janela->Gravar(), QStringLiteral(
        "CST do PIS/COFINS incompatível para cliente com retenção destes tributos. Ajuste as informações na guia Cliente/Tributos."));
    // Read from the table, where the insert gave this column no value; the window's own row still
    // holds "01".
    EXPECT_TRUE(valorNaEmpresa(QStringLiteral("select CSTPISCOFINS from CLIENTE where CLIENTE=10")).isNull());
    // The row stays in edit, so the value can be corrected and saved again without reloading.
    EXPECT_EQ(janela->qryCliente.state(), db::DatasetState::Edit);
    definir(janela->qryCliente, "CSTPISCOFINS", QStringLiteral("  "));
    // The delivery fields of the last case are still set without a city, so this save also shows
    // that the warning doesn't stop it.
    EXPECT_EQ(janela->Gravar(), QString());
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select CSTPISCOFINS from CLIENTE where CLIENTE=10")).toString(), QStringLiteral("  "));
}

// Checks the values a new client or supplier row starts with. The radio button stays on CNPJ
// throughout, so the person is told from the company by the data of the registration, not by the
// button.
TEST_F(Tributos, NovoClienteDePessoaFisicaEDeEmpresaEContasPadrao)
{
    // Four different codes, so that an account taken from the wrong parameter would show.
    parametros(QStringLiteral("CodctaPadraoCliente='1.1.2.01', CodctaPadraoClienteAdiantamento='2.1.5.01', "
                              "CodctaPadraoFornecedor='2.1.1.01', CodctaPadraoFornecedoresAdiantamento='1.1.5.02'"));
    // Registration 20 has an 11-digit number, 21 and 22 a 14-digit one. The person has a state
    // registration too, which shows that it doesn't make a person an ICMS contributor.
    registrar(20, QStringLiteral("52998224725"), QStringLiteral("INSCEST"), QStringLiteral("'MG-12.345.678'"));
    registrar(21, QStringLiteral("11444777000161"), QStringLiteral("INSCEST"), QStringLiteral("'0623079040081'"));
    registrar(22, QStringLiteral("11444777000161"));
    TCadastroDeTeste *janela = novaJanela();
    const char *seis[] = {"RetemISS", "RetentorCSLL_COFINS_PIS", "RetentorPIS", "RetentorCSLL", "RetentorCOFINS", "CONTICMS"};

    // A person: the six flags 'N' whatever they held, and no withholding can be ticked.
    janela->Carregar(20);
    db::Dataset &cli = janela->qryCliente;
    cli.append();
    // Starting from 'S' proves that the 'N' is written and not just left over from a new row.
    for (const char *f : seis)
        cli.fieldByName(QString::fromUtf8(f)).setValue(QStringLiteral("S"));
    janela->Tributos->NovoCliente();
    for (const char *f : seis)
        EXPECT_EQ(campo(cli, f), QStringLiteral("N")) << f;
    EXPECT_FALSE(janela->c.chkRetemISS->isEnabled());
    EXPECT_FALSE(janela->c.chkRetemTributosFederaisVenda->isEnabled());
    EXPECT_FALSE(janela->c.pnlRetemTributosFederaisVenda->isEnabled());
    EXPECT_EQ(campo(cli, "Contabilizar Provisão"), QStringLiteral("S"));
    EXPECT_EQ(campo(cli, "CODCTA"), QStringLiteral("1.1.2.01"));
    EXPECT_EQ(campo(cli, "CODCTAAdiantamento"), QStringLiteral("2.1.5.01"));
    EXPECT_EQ(janela->Gravar(), QString());
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select [Contabilizar Provisão] + CODCTA + '/' + CODCTAAdiantamento + RetemISS + "
                                            "RetentorCSLL_COFINS_PIS + CONTICMS from CLIENTE where CLIENTE=20")).toString(),
              QStringLiteral("S1.1.2.01/2.1.5.01NNN"));

    // A company with a state registration contributes ICMS; the withholdings can be ticked.
    janela->Carregar(21);
    janela->qryCliente.append();
    janela->Tributos->NovoCliente();
    EXPECT_EQ(campo(janela->qryCliente, "CONTICMS"), QStringLiteral("S"));
    EXPECT_TRUE(janela->c.chkRetemISS->isEnabled());
    EXPECT_TRUE(janela->c.pnlRetemTributosFederaisVenda->isEnabled());
    // without one, it is left as it was
    janela->Carregar(22);
    janela->qryCliente.append();
    janela->Tributos->NovoCliente();
    // Null, not 'N': the flag is written for a person or for a company with a state registration,
    // and 22 is neither.
    EXPECT_TRUE(janela->qryCliente.fieldByName(QStringLiteral("CONTICMS")).isNull());

    // A new supplier takes its own defaults.
    janela->Carregar(21);
    janela->qryFornecedor.append();
    janela->Tributos->NovoFornecedor();
    EXPECT_EQ(campo(janela->qryFornecedor, "Contabilizar Provisão"), QStringLiteral("S"));
    EXPECT_EQ(campo(janela->qryFornecedor, "CODCTA"), QStringLiteral("2.1.1.01"));
    EXPECT_EQ(campo(janela->qryFornecedor, "CODCTAAdiantamento"), QStringLiteral("1.1.5.02"));
}

// ClienteMostrado goes by the radio button: registration 30 has an 11-digit number, yet nothing
// changes while CNPJ is chosen. For this existing client it clears the five withholding flags and
// keeps CONTICMS, which NovoCliente sets to 'N' for a person.
TEST_F(Tributos, GuiaDoClienteDePessoaFisicaZeraAsRetencoesMasNaoOICMS)
{
    registrar(30, QStringLiteral("52998224725"));
    empresa(QStringLiteral("insert into CLIENTE (CLIENTE, RetemISS, RetentorCSLL_COFINS_PIS, RetentorPIS, RetentorCSLL, "
                           "RetentorCOFINS, CONTICMS) values (30, 'S', 'S', 'S', 'S', 'S', 'S')"));
    TCadastroDeTeste *janela = novaJanela();
    janela->Carregar(30);
    // CNPJ chosen: nothing changes and the boxes can be ticked
    janela->Tributos->ClienteMostrado();
    // Still browsing: showing the page hasn't started an edit, so it leaves no change to save.
    EXPECT_EQ(janela->qryCliente.state(), db::DatasetState::Browse);
    EXPECT_TRUE(janela->c.chkRetemISS->isEnabled());
    janela->rbtCPF->setChecked(true);
    janela->Tributos->ClienteMostrado();
    for (const char *f : {"RetemISS", "RetentorCSLL_COFINS_PIS", "RetentorPIS", "RetentorCSLL", "RetentorCOFINS"})
        EXPECT_EQ(campo(janela->qryCliente, f), QStringLiteral("N")) << f;
    EXPECT_EQ(campo(janela->qryCliente, "CONTICMS"), QStringLiteral("S"));
    EXPECT_FALSE(janela->c.chkRetemISS->isEnabled());
    EXPECT_FALSE(janela->c.chkRetemTributosFederaisVenda->isChecked()) << "the bound box follows its field";
}

// Follows TipoSimplesNacional from the registration to the supplier's three withholding flags: '1'
// leaves them, '2' and '3' set them to 'N'.
TEST_F(Tributos, SimplesNacionalLimpaAsRetencoesDoFornecedor)
{
    registrar(40, QStringLiteral("11444777000161"), QStringLiteral("TipoSimplesNacional"), QStringLiteral("'1'"));
    registrar(41, QStringLiteral("11444777000161"), QStringLiteral("TipoSimplesNacional"), QStringLiteral("'2'"));
    empresa(QStringLiteral("insert into FORNEC (FORNECEDOR, RetemPIS, RetemCOFINS, RetemCSLL) values (40, 'S', 'S', 'S')"));
    TCadastroDeTeste *janela = novaJanela();
    janela->Carregar(40);
    db::Dataset &forn = janela->qryFornecedor;
    // "1 - Não optante" withholds
    janela->Tributos->edtTipoSimplesNacionalExit();
    EXPECT_EQ(campo(forn, "RetemPIS"), QStringLiteral("S"));
    // The flags go back to 'S' on each pass; otherwise '3' would pass on the 'N' left by '2'.
    for (const char *tipo : {"2", "3"}) {
        SCOPED_TRACE(tipo);
        definir(forn, "RetemPIS", QStringLiteral("S"));
        definir(forn, "RetemCOFINS", QStringLiteral("S"));
        definir(forn, "RetemCSLL", QStringLiteral("S"));
        // The type is changed on the registration's row and not saved yet; the rule already works
        // with the new value.
        definir(janela->TabelaEdicao, "TipoSimplesNacional", QString::fromLatin1(tipo));
        janela->Tributos->edtTipoSimplesNacionalExit();
        for (const char *f : {"RetemPIS", "RetemCOFINS", "RetemCSLL"})
            EXPECT_EQ(campo(forn, f), QStringLiteral("N")) << f;
    }
    EXPECT_EQ(janela->Gravar(), QString());
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select RetemPIS + RetemCOFINS + RetemCSLL from FORNEC where FORNECEDOR=40")).toString(),
              QStringLiteral("NNN"));

    // Without a supplier row nothing is appended.
    janela->Carregar(41);
    // Type '2' would clear the flags, so the missing supplier row is what keeps the call below
    // from doing anything.
    ASSERT_TRUE(forn.isEmpty());
    janela->Tributos->edtTipoSimplesNacionalExit();
    EXPECT_TRUE(forn.isEmpty());
    // The state is checked as well, since an insertion that was begun and not posted would show
    // there.
    EXPECT_EQ(forn.state(), db::DatasetState::Browse);
    // A new supplier row of an optant clears them at the role change.
    forn.append();
    definir(forn, "RetemPIS", QStringLiteral("S"));
    // Works on a row still being inserted; the type '2' comes from the registration as it was
    // loaded.
    janela->Tributos->AplicarSimplesNacional();
    EXPECT_EQ(campo(forn, "RetemPIS"), QStringLiteral("N"));
}

// Builds the window twice, first with the parameters as the folder has them and then with five of
// them on, and clicks through the boxes that enable or fill other controls.
TEST_F(Tributos, ParametrosDaEmpresaEMarcacoes)
{
    registrar(50, QStringLiteral("11444777000161"));
    empresa(QStringLiteral("insert into CLIENTE (CLIENTE) values (50)"));
    {
        // The block limits this pointer to the first window, which the next novaJanela deletes.
        TCadastroDeTeste *janela = novaJanela();
        const TControlesTributos &c = janela->c;
        // isHidden tells what was explicitly hidden even if the window itself isn't shown, when
        // isVisible would be false for each control.
        EXPECT_TRUE(c.chkRetemTributosFederaisVenda->isHidden());
        EXPECT_TRUE(c.pnlRetemTributosFederaisVenda->isHidden());
        EXPECT_TRUE(c.chkETerceiro->isHidden());
        EXPECT_TRUE(c.chkCreditoPIS->isHidden());
        EXPECT_TRUE(c.edtContabilizacaoAdiantamentoCliente->isHidden());
        EXPECT_TRUE(c.edtContabilizacaoAdiantamentoFornec->isHidden());
        // This supplier box stays in view and is only disabled, unlike the ones above.
        EXPECT_FALSE(c.chkRetemPIS->isEnabled());
        EXPECT_FALSE(c.chkRetemISS->isHidden());
        EXPECT_FALSE(c.chkOptanteSimplesNacional->isEnabled());
        EXPECT_FALSE(c.chkProdutorRuralFornecedor->isEnabled());
    }
    // The five are turned on together, so the checks below show their joint effect and not which
    // parameter drives which control.
    parametros(QStringLiteral("RetemCOFINSVenda='S', UsarCategoriaTerceiros='S', RetentorTributosContratacao='S', CalcularPIS='S', "
                              "UsarAdiantamento='S'"));
    // A second window is needed because the visibility is applied in the constructor.
    TCadastroDeTeste *janela = novaJanela();
    const TControlesTributos &c = janela->c;
    for (QWidget *w : {static_cast<QWidget *>(c.chkRetemTributosFederaisVenda), c.pnlRetemTributosFederaisVenda, c.chkETerceiro,
                       c.chkCreditoPIS, c.edtContabilizacaoAdiantamentoCliente, c.lblContabilizacaoAdiantamentoFornec})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(c.chkRetemPIS->isEnabled() && c.chkRetemCOFINS->isEnabled() && c.chkRetemCSLL->isEnabled());

    // The boxes as the operator clicks them.
    janela->Carregar(50);
    db::Dataset &cli = janela->qryCliente;
    // click() toggles the bound box as an operator does, and the handler is then called directly;
    // the pair stands for one click.
    c.chkRetemTributosFederaisVenda->click();
    janela->Tributos->chkRetemTributosFederaisVendaClick();
    EXPECT_TRUE(c.pnlRetemTributosFederaisVenda->isEnabled());
    for (const char *f : {"RetentorPIS", "RetentorCOFINS", "RetentorCSLL"})
        EXPECT_EQ(campo(cli, f), QStringLiteral("S")) << f;
    EXPECT_TRUE(c.chkRetentorCOFINS->isChecked());
    c.chkRetemTributosFederaisVenda->click();
    janela->Tributos->chkRetemTributosFederaisVendaClick();
    EXPECT_FALSE(c.pnlRetemTributosFederaisVenda->isEnabled());
    EXPECT_EQ(campo(cli, "RetentorCSLL"), QStringLiteral("N"));

    c.chkClienteContribuinteIPI->click();
    janela->Tributos->chkClienteContribuinteIPIClick();
    // With the box ticked no CST can be chosen, which agrees with the check before a save, where
    // 'S' with "50" is refused.
    EXPECT_FALSE(c.cbxCSTIPI->isEnabled());
    EXPECT_FALSE(c.edtObsNaoContribuinteIPI->isEnabled());
    c.chkClienteContribuinteIPI->click();
    janela->Tributos->chkClienteContribuinteIPIClick();
    EXPECT_TRUE(c.cbxCSTIPI->isEnabled() && c.cbxObsNaoContribuinteIPI->isEnabled());

    // "Não gerar débito" ticked stores 'N' and lets a CST be chosen.
    c.cbxGerarDebitoPISCOFINS->click();
    janela->Tributos->cbxGerarDebitoPISCOFINSClick();
    EXPECT_EQ(campo(cli, "RetemPISCOFINS"), QStringLiteral("N"));
    EXPECT_TRUE(c.cbxCSTPISCOFINS->isEnabled());
    c.cbxGerarDebitoPISCOFINS->click();
    janela->Tributos->cbxGerarDebitoPISCOFINSClick();
    EXPECT_FALSE(c.cbxCSTPISCOFINS->isEnabled());

    // The client was inserted without this flag, so the box starts unticked: the first click ticks
    // it and enables the account, the second disables it again.
    c.cbxContabilizarProvisaoCliente->click();
    janela->Tributos->cbxContabilizarProvisaoClienteClick();
    EXPECT_TRUE(c.edtContabilizacaoCliente->isEnabled());
    c.cbxContabilizarProvisaoCliente->click();
    janela->Tributos->cbxContabilizarProvisaoClienteClick();
    EXPECT_FALSE(c.edtContabilizacaoCliente->isEnabled());
}

// Opens the posting-rule dialog through the account buttons, with a runner that plays the
// operator, and checks what reaches the field on Ok and on Cancel.
TEST_F(Tributos, RegraDeContabilizacaoDasContas)
{
    registrar(60, QStringLiteral("11444777000161"));
    empresa(QStringLiteral("insert into CLIENTE (CLIENTE, CODCTA) values (60, '1.1.2.01')"));
    empresa(QStringLiteral("insert into FORNEC (FORNECEDOR) values (60)"));
    TCadastroDeTeste *janela = novaJanela();
    janela->Carregar(60);
    int vezes = 0;
    QString mascara;
    // Starts as true so that the false expected below can come only from the dialog.
    bool expressaoHabilitada = true;
    QString mostrada;
    // This text and the answer are captured by reference, so changing them later changes what the
    // next dialog types and returns.
    QString digitar = QStringLiteral("1.1.2.??");
    ui::ModalResult resposta = ui::ModalResult::Ok;
    // While this object lives, a modal window goes to the lambda instead of waiting for a user.
    // The texts are read before anything is typed, so they show the dialog as it opened.
    ui::ScopedModalRunner dialogo([&](QWidget *w) {
        auto *d = qobject_cast<TContabilizacao *>(w);
        // A dialog of another type is cancelled and not counted, so vezes counts only the
        // posting-rule ones.
        if (!d)
            return int(ui::ModalResult::Cancel);
        ++vezes;
        mascara = d->rbtMacro->text();
        expressaoHabilitada = d->rbtExpressao->isEnabled();
        mostrada = d->edtConta->text();
        d->rbtMacro->setChecked(true);
        d->edtMacro->setText(digitar);
        return int(resposta);
    });
    janela->Tributos->edtContabilizacaoClienteButtonClick();
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(mascara.endsWith(QStringLiteral("pelo código contábil do Centro de Custo"))) << mascara.toStdString();
    EXPECT_FALSE(expressaoHabilitada);
    // shown under the chart's mask (its last level still blank); what is typed is kept as this
    // company's chart keeps its codes: without dots
    EXPECT_EQ(mostrada, QStringLiteral("1.1.2.01."));
    EXPECT_EQ(campo(janela->qryCliente, "CODCTA"), QStringLiteral("112??"));

    // Cancel leaves the field as it was.
    resposta = ui::ModalResult::Cancel;
    // Typed but cancelled, so the field stays null; the same text with Ok afterwards gives "999".
    digitar = QStringLiteral("9.9.9");
    janela->Tributos->edtContabilizacaoAdiantamentoFornecButtonClick();
    EXPECT_TRUE(janela->qryFornecedor.fieldByName(QStringLiteral("CODCTAAdiantamento")).isNull());
    resposta = ui::ModalResult::Ok;
    janela->Tributos->edtContabilizacaoAdiantamentoFornecButtonClick();
    EXPECT_EQ(campo(janela->qryFornecedor, "CODCTAAdiantamento"), QStringLiteral("999"));
    // One save writes the client's and the supplier's accounts, which are then read back from
    // their two tables.
    EXPECT_EQ(janela->Gravar(), QString());
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select CODCTA from CLIENTE where CLIENTE=60")).toString(), QStringLiteral("112??"));
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select CODCTAAdiantamento from FORNEC where FORNECEDOR=60")).toString(), QStringLiteral("999"));
}

}

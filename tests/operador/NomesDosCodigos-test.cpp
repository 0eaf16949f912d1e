// Codes typed as an operator types them, and the names the windows show beside them: the bank
// entry's and a settled payable's account, and the cost centre of a payable's classification,
// all registered after the login.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

using namespace operador;

class NomesDosCodigos : public SuiteConectada {
protected:
    QString TextoDe(QWidget *janela, const char *nome)
    {
        auto *w = janela->findChild<QWidget *>(QString::fromLatin1(nome));
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->currentText();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        return QStringLiteral("(sem campo)");
    }
};

// The account typed by its number shows the bank's name in the combo beside it, when typed and
// when the saved entry is read again by its number.
TEST_F(NomesDosCodigos, ContaDoLancamentoMostraONomeDoBanco)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (3, 'Banco Três'), (4, 'Banco Quatro')"));
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Edição de lançamentos...")},
                                  QString::fromUtf8("Lançamento Bancário: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QStringLiteral("Data"), QStringLiteral("10032026")},
                              {QStringLiteral("Valor"), QStringLiteral("80,00")},
                              {QStringLiteral("Conta Corrente"), QStringLiteral("3")}});
    EXPECT_EQ(TextoDe(janela, "edtConta"), QStringLiteral("3"));
    EXPECT_EQ(TextoDe(janela, "cbxConta"), QString::fromUtf8("Banco Três"));
    PreencherEmOrdem(janela, {{QString::fromUtf8("Histórico"), QString::fromUtf8("Tarifa de manutenção")}});
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    const QVariant numero = Valor(QStringLiteral("select max(NUMLAN) from DIARIO where CODCONTA = 3"));
    ASSERT_FALSE(numero.isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();

    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), numero.toString()}});
    EXPECT_EQ(TextoDe(janela, "edtConta"), QStringLiteral("3")) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDe(janela, "cbxConta"), QString::fromUtf8("Banco Três"));
}

// In the classification dialog of a payable ("Nova..."), a cost centre registered after the
// login and typed by its code shows its description in the cell beside it.
TEST_F(NomesDosCodigos, CentroDeCustoDaClassificacaoMostraADescricao)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (612, 'Fornecedor da classificação')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) values (612)"));
    Executar(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Despesas')"));
    Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('ADM', 'Administração', 'N')"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Contas a Pagar: Manutenção"));
    ASSERT_NE(janela, nullptr);
    PreencherEmOrdem(janela, {{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                              {QStringLiteral("Fornecedor"), QStringLiteral("612")},
                              {QStringLiteral("Valor a pagar"), QStringLiteral("100,00")}});
    Aba(janela, QString::fromUtf8("Classificação"));
    respostas.Concluir(300);
    QString descricao = QStringLiteral("(não mostrada)");
    respostas.Quando(
        [&descricao](QWidget *dialogo) {
            Preencher(dialogo, QStringLiteral("Categoria"), QStringLiteral("1"));
            Tecla(Qt::Key_Tab);
            QAbstractItemView *centros = Grade(dialogo);
            ASSERT_NE(centros, nullptr);
            NovaLinha(centros, QStringLiteral("Centro de Custo"), {QStringLiteral("ADM")});
            descricao = TextoDaCelula(centros, 0, QString::fromUtf8("Descrição"));
            Clicar(dialogo, QStringLiteral("Cancelar"));
        },
        QString::fromUtf8("Classificação"));
    Clicar(janela, QStringLiteral("Nova..."));
    respostas.Concluir(1000);
    EXPECT_EQ(descricao, QString::fromUtf8("Administração")) << respostas.TextosMostrados().join(u'\n').toStdString();
}

// A payable settled in its editor: the account typed on the page "Quitação" shows its bank's name.
TEST_F(NomesDosCodigos, ContaDaQuitacaoMostraONomeDoBanco)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (3, 'Banco Três')"));
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (613, 'Fornecedor quitado')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) values (613)"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Contas a Pagar: Manutenção"));
    ASSERT_NE(janela, nullptr);
    PreencherEmOrdem(janela, {{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                              {QStringLiteral("Fornecedor"), QStringLiteral("613")},
                              {QStringLiteral("Valor a pagar"), QStringLiteral("100,00")}});
    Clicar(janela, QStringLiteral("Quitada"));
    respostas.Concluir(300);
    Aba(janela, QString::fromUtf8("Quitação"));
    respostas.Concluir(300);
    PreencherEmOrdem(janela, {{QStringLiteral("Conta corrente"), QStringLiteral("3")}});
    EXPECT_EQ(TextoDe(janela, "edtConta"), QStringLiteral("3")) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDe(janela, "cbxConta"), QString::fromUtf8("Banco Três"));
}

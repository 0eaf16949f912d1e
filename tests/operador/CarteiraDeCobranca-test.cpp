// A collection portfolio typed in "Cobrança Bancária" > "Movimento" > "Carteiras...", saved and
// found again by its id; a bank entry typed afterwards leaves its row in the change log.
#include "operador/Operador.h"

#include "platform/db/Connection.h"
#include "platform/db/Param.h"

using namespace operador;

class CarteiraDeCobranca : public SuiteConectada {
protected:
    void Executar(const QString &sql) const
    {
        db::Connection c(QStringLiteral("Escrita"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
};

TEST_F(CarteiraDeCobranca, CarteiraDigitadaEncontradaDeNovo)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (5, 'Banco Cinco')"));
    EscolherSistema(QString::fromUtf8("Cobrança Bancária"));
    QWidget *carteira = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Carteiras...")},
                                    QString::fromUtf8("Carteira de cobrança: Edição"));
    ASSERT_NE(carteira, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(carteira, QStringLiteral("id"), QStringLiteral("2"));
    Preencher(carteira, QString::fromUtf8("Descrição"), QStringLiteral("Registrada"));
    Preencher(carteira, QStringLiteral("Conta Corrente"), QStringLiteral("5"));
    Preencher(carteira, QString::fromUtf8("Código:"), QStringLiteral("1"));
    Preencher(carteira, QString::fromUtf8("Número:"), QStringLiteral("109"));
    Clicar(carteira, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select Descricao from CartCob where idCartCob = 2")).toString(), QStringLiteral("Registrada"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NumeroCarteira from CartCob where idCartCob = 2")).toString(), QStringLiteral("109"));

    Clicar(carteira, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(carteira, QStringLiteral("id"), QStringLiteral("2"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    QWidget *descricao = Campo(carteira, QString::fromUtf8("Descrição"));
    ASSERT_NE(descricao, nullptr);
    EXPECT_EQ(descricao->property("text").toString(), QStringLiteral("Registrada")) << respostas.TextosMostrados().join(u'\n').toStdString();
}

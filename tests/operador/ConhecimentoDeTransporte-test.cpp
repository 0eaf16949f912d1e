// A transport document typed from the transport menu: its value made by the freight typed on
// its CT-e tab, its customer by the taker, saved and read again.
#include "operador/Operador.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QLineEdit>
#include <QMdiSubWindow>

using namespace operador;

namespace {

// Types a transport document into its editor and checks what the editor derives from it, read from
// the editor's own dataset. The fixture seeds a branch, a place, a party and a customer, then
// starts the program and logs in. The test fills the header, then the CT-e tab, and reads the
// value, customer and quantity; it then switches the taker away and back to see the customer
// follow.
class ConhecimentoDeTransporte : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // One batch, in place before the program starts. FILIAL and LOCAL are added only when
        // '001' is missing, so existing rows do no harm; party and customer 20 are inserted
        // unconditionally and are expected to be new.
        Executar(QStringLiteral(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) select '001', 'Matriz', 'SP' where not exists (select 1 from FILIAL where FILIAL = '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n"
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo, ESTADO) values (20, 'Remetente Ltda', 'N', 'SP')\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI) values (20, 'REM')"));
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    // Runs the SQL as administrator on a connection that lives for this call only, so SetUp can
    // use it before the program has logged in.
    void Executar(const QString &sql)
    {
        db::Connection c(QStringLiteral("preparo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
};

TEST_F(ConhecimentoDeTransporte, OFreteDigitadoFazOValorEOTomadorOCliente)
{
    EscolherSistema(QStringLiteral("Transportes"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Intermunicipal"), QStringLiteral("Conhecimento de transporte...")});
    respostas.Concluir(500);
    QMdiSubWindow *janela = JanelaDaArea(*principal);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *conhecimento = janela->findChild<TEdicaoDocFinanceiro *>();
    ASSERT_NE(conhecimento, nullptr);
    ASSERT_EQ(conhecimento->TipoDocumento(), 21);
    // Tab leaves the field, so its text is taken and its effects settle before the next one is
    // typed.
    for (const auto &[rotulo, texto] : {std::pair{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                                        std::pair{QStringLiteral("Local"), QStringLiteral("001")},
                                        std::pair{QString::fromUtf8("Histórico"), QStringLiteral("Frete de Santos")}}) {
        Preencher(conhecimento, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    Aba(conhecimento, QStringLiteral("CT-e"));
    // The sender comes before the taker because taker 0 makes the sender the customer. The weight
    // comes last, so the value has to be worked out again once the freight per unit has a quantity
    // to multiply.
    for (const auto &[rotulo, texto] : {std::pair{QStringLiteral("Remetente"), QStringLiteral("20")},
                                        std::pair{QString::fromUtf8("Tomador do serviço"), QStringLiteral("0")},
                                        std::pair{QStringLiteral("Frete por unidade"), QStringLiteral("0,12")},
                                        std::pair{QString::fromUtf8("Pedágio"), QStringLiteral("10")},
                                        std::pair{QStringLiteral("Seguro do frete"), QStringLiteral("5")},
                                        std::pair{QStringLiteral("Outras despesas do frete"), QStringLiteral("20")},
                                        std::pair{QStringLiteral("ICMS ST incluso"), QStringLiteral("2")},
                                        std::pair{QString::fromUtf8("Peso líquido"), QStringLiteral("1000")}}) {
        Preencher(conhecimento, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    db::Dataset &m = conhecimento->TabelaEdicao;
    // 0,12 x 1000 = 120 of freight, plus 10 of toll, 5 of insurance and 20 of other expenses is
    // 155; the 2 of ICMS ST is taken off, leaving 153.
    EXPECT_NEAR(m.fieldByName(QStringLiteral("VALORLCTO")).asFloat(), 153.00, 1e-9);
    EXPECT_EQ(m.fieldByName(QStringLiteral("CLIENTE")).asInteger(), 20);
    EXPECT_NEAR(m.fieldByName(QStringLiteral("QTDETRP")).asFloat(), 1000, 1e-9);
    // the taker changed to one that has no party: no customer
    Preencher(conhecimento, QString::fromUtf8("Tomador do serviço"), QStringLiteral("1"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    EXPECT_TRUE(m.fieldByName(QStringLiteral("CLIENTE")).isNull());
    Preencher(conhecimento, QString::fromUtf8("Tomador do serviço"), QStringLiteral("0"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // The sender was not typed again: going back to taker 0 is enough to bring customer 20 back.
    EXPECT_EQ(m.fieldByName(QStringLiteral("CLIENTE")).asInteger(), 20);
}

} // namespace

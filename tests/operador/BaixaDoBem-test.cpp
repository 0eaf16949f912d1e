// A sale of an asset typed in "Baixa total...": whether its result is posted picked by a key from
// its closed list, the buyer typed by number and shown by name, and the write-off applied.
#include "operador/Operador.h"

#include <QComboBox>

using namespace operador;

// the buyer is registered before the login: the shared lists are read when it opens
class BaixaDoBem : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        for (const char *sql : {
                 "update PEMPRESA set DataSaldoAtivo='2026-03-31'",
                 "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (8, 'Silva Comércio', 'N')",
                 "insert into BENS (NUMBEM, DESRESBEM, CODCTA, SITBEM) values (5, 'Trator', '1201', 'A')",
             })
            Executar(QString::fromUtf8(sql));
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
};

TEST_F(BaixaDoBem, VendaComResultadoEscolhidoECompradorPeloNome)
{
    EscolherSistema(QStringLiteral("Ativo Imobilizado"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Baixa"), QStringLiteral("Baixa total...")},
                                  QStringLiteral("Baixa total: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    PreencherEmOrdem(janela, {{QStringLiteral("Bem"), QStringLiteral("5")},
                              {QStringLiteral("Data"), QStringLiteral("10/04/2026")},
                              {QStringLiteral("Valor da venda"), QStringLiteral("900")}});
    auto *resultado = qobject_cast<QComboBox *>(Campo(janela, QString::fromUtf8("Contabilizar lucro/prejuízo")));
    ASSERT_NE(resultado, nullptr);
    ClicarEm(resultado);
    // "Sim", then "Não" a key below
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(resultado->currentText(), QString::fromUtf8("Não"));
    PreencherEmOrdem(janela, {{QStringLiteral("Cadastro"), QStringLiteral("8")}});
    auto *comprador = janela->findChild<QComboBox *>(QStringLiteral("cbxNumcad"));
    ASSERT_NE(comprador, nullptr);
    EXPECT_EQ(comprador->currentText(), QString::fromUtf8("Silva Comércio"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select STATUS from OCORBEM where NUMBEM=5 and OCORRENCIA='9'")).toString(), QStringLiteral("N"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMCAD from OCORBEM where NUMBEM=5 and OCORRENCIA='9'")).toInt(), 8);
}

// What an operator's settings change on screen: the works readjustment's check interval typed
// in its dialog, kept for the next start, and an operator restricted to two cost centres who sees
// only those in their browse.
#include "operador/Operador.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

using namespace operador;

class Restricoes : public SuiteDoOperador {
protected:
    void TearDown() override
    {
        DefinirUsarCentroCustoPorOperador(std::nullopt);
        SuiteDoOperador::TearDown();
    }
    // A click on the system's entry of the control bar.
    void Sistema(const QString &texto)
    {
        QListWidget *sistemas = principal->BarraDeControleListaSistemas;
        ASSERT_NE(sistemas, nullptr);
        const auto achados = sistemas->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << texto.toStdString();
        Ativar(sistemas);
        sistemas->scrollToItem(achados[0]);
        QTest::mouseClick(sistemas->viewport(), Qt::LeftButton, Qt::NoModifier, sistemas->visualItemRect(achados[0]).center());
        respostas.Concluir(0);
        ASSERT_EQ(sistemas->currentItem(), achados[0]);
    }
    // The program closed, as at its end, and started again.
    void Reiniciar()
    {
        principal.reset();
        if (DicionarioIniciado())
            FinalizarDicionario();
        Iniciar();
    }
    // "Cadastro" > "Reajuste" > "Configurar...": the minutes typed over the interval, OK.
    void ConfigurarReajuste(const QString &minutos)
    {
        respostas.Quando(
            [minutos](QWidget *dialogo) {
                EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Configuração"));
                Preencher(dialogo, QStringLiteral("Intervalo para verificação de reajuste de obra"), minutos);
                Clicar(dialogo, QStringLiteral("OK"));
            },
            QStringLiteral("intervalo de ") + minutos);
        Menu(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Reajuste"), QStringLiteral("Configurar...")});
        respostas.Concluir();
    }
    // The first column of the browse's rows, as shown.
    static QStringList Linhas(QAbstractItemView *grade)
    {
        QStringList r;
        for (int l = 0; grade && l < grade->model()->rowCount(); ++l)
            r << grade->model()->index(l, 0).data().toString().trimmed();
        return r;
    }
};

TEST_F(Restricoes, IntervaloDoReajusteFicaParaAProximaVez)
{
    Iniciar();
    EntrarNaSuite();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);
    Sistema(QStringLiteral("Acompanhamento de Obras"));
    ConfigurarReajuste(QStringLiteral("5"));
    EXPECT_EQ(principal->Timer->interval(), 300000);
    EXPECT_TRUE(principal->Timer->isActive());

    // The program closed and started again runs the check at the interval typed.
    Reiniciar();
    EXPECT_EQ(principal->Timer->interval(), 300000);
    EXPECT_TRUE(principal->Timer->isActive());

    // 0 stops the check, and it stays stopped at the next start.
    EntrarNaSuite();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);
    Sistema(QStringLiteral("Acompanhamento de Obras"));
    ConfigurarReajuste(QStringLiteral("0"));
    EXPECT_FALSE(principal->Timer->isActive());
    Reiniciar();
    EXPECT_FALSE(principal->Timer->isActive());
}

TEST_F(Restricoes, OperadorRestritoVeSoSeusCentrosDeCusto)
{
    const QString usuario = QStringLiteral("restrito"), senha = QStringLiteral("Senha-Restrita-1");
    // The installation restricts the cost centres by operator; four of them, and an operator
    // without free access to them, allowed two.
    DefinirUsarCentroCustoPorOperador(true);
    {
        db::Connection empresa(QStringLiteral("EmpresaAdm")), geral(QStringLiteral("GeralAdm"));
        empresa.setConnectionString(Conexao(kAdmin, kSenha));
        empresa.open();
        geral.setConnectionString(QString(Conexao(kAdmin, kSenha)).replace(QStringLiteral("Initial Catalog=Empresa"),
                                                                             QStringLiteral("Initial Catalog=TabelasQVR")));
        geral.open();
        empresa.execute(QStringLiteral("EXEC sp_addlogin '%1', '%2'").arg(usuario, senha));
        empresa.execute(QStringLiteral("EXEC sp_grantdbaccess '%1'").arg(usuario));
        geral.execute(QStringLiteral("EXEC sp_grantdbaccess '%1'").arg(usuario));
        empresa.execute(QStringLiteral("INSERT INTO OPERADOR (Numero, NOME, SUSPENSO, SUPER, TrocarSenha, "
                                       "[Acesso livre a Centro de Custo]) VALUES (7, '%1', 'N', 'S', 'N', 'N')")
                            .arg(usuario));
        empresa.execute(QStringLiteral("INSERT INTO LCBA9 (CONTACC, A09_DESCST, Inativo) VALUES ('OBR', 'Obras', 'N'), "
                                       "('ADM', 'Administração', 'N'), ('FIN', 'Financeiro', 'N'), ('LOJ', 'Loja', 'N')"));
        empresa.execute(QStringLiteral("INSERT INTO CCustoOperador VALUES (7, 'OBR'), (7, 'ADM')"));
    }
    Iniciar();

    // The administrator sees them all.
    Entrar();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);
    Menu(*principal, QStringLiteral("Tabela"), {QStringLiteral("Centro de custo"), QStringLiteral("Consulta")});
    respostas.Concluir(300);
    QMdiSubWindow *todos = JanelaDaArea(*principal);
    ASSERT_NE(todos, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Linhas(Grade(todos->widget())), (QStringList{"ADM", "FIN", "LOJ", "OBR"}));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Desconectar")});
    respostas.Concluir(300);
    ASSERT_EQ(ModuloDados, nullptr);

    // The restricted operator, only his two, in code order.
    Entrar(usuario, senha);
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Menu(*principal, QStringLiteral("Tabela"), {QStringLiteral("Centro de custo"), QStringLiteral("Consulta")});
    respostas.Concluir(300);
    QMdiSubWindow *dele = JanelaDaArea(*principal);
    ASSERT_NE(dele, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Linhas(Grade(dele->widget())), (QStringList{"ADM", "OBR"}));
}

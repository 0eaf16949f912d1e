// The maintenance manager types a service group and a service of that group in the maintenance
// system's tables, and finds the service again by its code.
#include "operador/Operador.h"

using namespace operador;

// Works through two edit windows in dependency order: the group LB is stored first, then the
// service LB01 that refers to it. Each save is confirmed by reading the table directly, and the
// last part goes the other way, from the stored row back to the window.
class ServicosDeManutencao : public SuiteConectada {};

TEST_F(ServicosDeManutencao, GrupoEServicoDigitadosEEncontrados)
{
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *grupos = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QString::fromUtf8("Grupos de serviços"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Grupos de Serviço de manutenção: Edição"));
    ASSERT_NE(grupos, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(grupos, QString::fromUtf8("Código"), QStringLiteral("LB"));
    Preencher(grupos, QString::fromUtf8("Descrição"), QString::fromUtf8("Lubrificação"));
    Clicar(grupos, QStringLiteral("Aplicar"));
    respostas.Concluir(300);
    // A fatal check, since the service typed next names this group and would have nothing to refer
    // to.
    ASSERT_EQ(Valor(QStringLiteral("select DESCRICAO from GrupoServ where CODIGO = 'LB'")).toString(), QString::fromUtf8("Lubrificação"))
        << respostas.TextosMostrados().join(u'\n').toStdString();

    QWidget *servicos = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QString::fromUtf8("Serviço de manutenção"), QString::fromUtf8("Edição...")},
                                    QString::fromUtf8("Serviço de manutenção: Edição"));
    ASSERT_NE(servicos, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(servicos, QString::fromUtf8("Código"), QStringLiteral("LB01"));
    Preencher(servicos, QString::fromUtf8("Descrição"), QString::fromUtf8("Troca de óleo do motor"));
    Preencher(servicos, QString::fromUtf8("Grupo de serviços"), QStringLiteral("LB"));
    // Tab takes the focus off the group box, so the code typed there is finished before Aplicar is
    // clicked.
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Clicar(servicos, QStringLiteral("Aplicar"));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QStringLiteral("select GrupoServ from TABSER where CODIGO = 'LB01'")).toString(), QStringLiteral("LB"))
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // a new record, then the code typed again shows the stored service
    Clicar(servicos, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(servicos, QString::fromUtf8("Código"), QStringLiteral("LB01"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    auto *descricao = qobject_cast<QLineEdit *>(Campo(servicos, QString::fromUtf8("Descrição")));
    ASSERT_NE(descricao, nullptr);
    // Only the code was typed since Novo, so this text is expected from the stored row and not
    // from the keyboard.
    EXPECT_EQ(descricao->text(), QString::fromUtf8("Troca de óleo do motor")) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Still one row: typing a known code opens its record and does not add a second. The count
    // covers the whole table, so it needs TABSER to hold no services beforehand.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TABSER")).toInt(), 1);
}

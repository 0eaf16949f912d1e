// The product groups typed into their tree under the company's mask: a group, its child, and a
// code the mask refuses before anything is stored.
#include "operador/Operador.h"

using namespace operador;

class GruposDeProdutos : public SuiteConectada {};

TEST_F(GruposDeProdutos, ArvoreDeGruposPelaMascara)
{
    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *grupos = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Grupo de produtos"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Grupos de produtos: Edição"));
    ASSERT_NE(grupos, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QList<std::pair<QString, QString>> arvore = {{QStringLiteral("01"), QStringLiteral("Tintas")},
                                                       {QStringLiteral("01.01"), QString::fromUtf8("Tintas acrílicas")}};
    for (const auto &[codigo, descricao] : arvore) {
        Clicar(grupos, QStringLiteral("Nova"));
        Preencher(grupos, QStringLiteral("Grupo"), codigo);
        Preencher(grupos, QString::fromUtf8("Descrição"), descricao);
        Clicar(grupos, QStringLiteral("Aplicar"));
        respostas.Concluir(300);
    }
    for (auto [codigo, descricao] : arvore)
        EXPECT_EQ(Valor(QStringLiteral("select DESCTIPO from TIPREF where TIPREF = '%1'").arg(codigo.remove(u'.'))).toString(), descricao)
            << codigo.toStdString() << ": " << respostas.TextosMostrados().join(u'\n').toStdString();

    // a child of a group that does not exist is refused as it is typed
    Clicar(grupos, QStringLiteral("Nova"));
    respostas.Mensagem(QString::fromUtf8("Grupo de nível anterior não existe"));
    Preencher(grupos, QStringLiteral("Grupo"), QStringLiteral("02.01"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(1000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TIPREF where TIPREF = '0201'")).toInt(), 0);
}

// "Contas a receber" > "Edição...": the number of a document whose own NF-e the authority
// authorised typed into the key box; the desks' question comes up over the editor. "Não",
// which holds the focus, taken by Enter, leaves a blank document; "Sim" clicked opens it with
// only the fields that do not change what was sent editable, and its history saved by "OK".
#include "operador/Operador.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

using namespace operador;

namespace {

class NotaAutorizadaNoEditor : public SuiteConectada {};

TEST_F(NotaAutorizadaNoEditor, APerguntaDosBalcoesAntesDeEditarANotaAutorizada)
{
    Executar(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, StatusSEFAZ) values (9301, '5', '100')"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC) values ('10', 'Escritório')"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, LOCAL, DATAEMI, VALORLCTO, VALOR, SITPGTO, HISTORICO, ID_DADOSNFE20) values "
                            "(9301, 'Comum', '10', '2026-05-10', 10, 10, 'P', 'Venda autorizada', 9301)"));
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Vendas')"));
    Executar(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (9301, '1', 10)"));
    Executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')"));
    Executar(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, VALOR) values (9301, 'ADM', 10)"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a receber"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Contas a Receber: Manutenção"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *chave = janela->findChild<QLineEdit *>(QStringLiteral("edtNumint"));
    ASSERT_NE(chave, nullptr);
    auto *historico = qobject_cast<QLineEdit *>(Campo(janela, QString::fromUtf8("Histórico")));
    ASSERT_NE(historico, nullptr);

    const auto pergunta = [](const char *botao) {
        return [botao](QWidget *dialogo) {
            EXPECT_EQ(dialogo->objectName(), QStringLiteral("TPerguntaNotaAutorizada"));
            EXPECT_TRUE(Rotulos(dialogo).join(u' ').contains(QStringLiteral("Deseja continuar?")));
            QWidget *foco = QApplication::focusWidget();
            EXPECT_EQ(foco ? foco->objectName() : QString(), QStringLiteral("btnNao"));
            if (QString::fromUtf8(botao) == u"Enter")
                Tecla(Qt::Key_Return);
            else
                Clicar(dialogo, QString::fromUtf8(botao));
        };
    };

    // "Não": a blank document, nothing of the note on screen.
    respostas.Quando(pergunta("Enter"), QStringLiteral("a pergunta da nota autorizada"));
    Preencher(janela, QString::fromUtf8("Nº interno"), QStringLiteral("9301"));
    Tecla(Qt::Key_Return);
    respostas.Concluir(1000);
    EXPECT_TRUE(chave->isEnabled());
    EXPECT_NE(historico->text(), QStringLiteral("Venda autorizada"));

    // "Sim": the note in its restricted mode.
    respostas.Quando(pergunta("Sim"), QStringLiteral("a pergunta da nota autorizada"));
    Preencher(janela, QString::fromUtf8("Nº interno"), QStringLiteral("9301"));
    Tecla(Qt::Key_Return);
    respostas.Concluir(1000);
    EXPECT_EQ(historico->text(), QStringLiteral("Venda autorizada")) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_FALSE(chave->isEnabled());
    EXPECT_EQ(Botao(janela, QStringLiteral("Aplicar")), nullptr);
    ASSERT_NE(Botao(janela, QStringLiteral("OK")), nullptr);
    // the value was sent to the authority: typed over, it stays
    Preencher(janela, QStringLiteral("Valor a receber"), QStringLiteral("99,00"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Preencher(janela, QString::fromUtf8("Histórico"), QStringLiteral("Venda autorizada e entregue"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("OK"));
    respostas.Concluir(1000);
    EXPECT_EQ(Valor(QStringLiteral("select HISTORICO from DOCREC where NUMINT = 9301")).toString(), QStringLiteral("Venda autorizada e entregue"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select VALORLCTO from DOCREC where NUMINT = 9301")).toDouble(), 10.0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")).toInt(), 1);
}

} // namespace

// The treasury's bank closing date, typed in its dialog or closed at today's date from the
// menu, stored with its row of the operations log; and a browse that the menu runs from its
// statement alone, showing the rows the operator typed in.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QAbstractItemView>
#include <QDate>
#include <QMdiSubWindow>

using namespace operador;

class Tesouraria : public SuiteConectada {
protected:
    // The log rows of the closing, oldest first.
    QStringList Registros() const
    {
        db::Connection c(QStringLiteral("Leitura"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        db::Dataset d;
        d.setConnection(&c);
        d.setSql(QStringLiteral("select Operador, Tipo, Tabela, Complemento from RegMov where Tipo like 'Fechamento%' "
                                "order by Hora, rowid"));
        d.open();
        QStringList r;
        for (; !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("Operador")).asString() + u'|' + d.fieldByName(QStringLiteral("Tipo")).asString()
                     + u'|' + d.fieldByName(QStringLiteral("Tabela")).asString() + u'|'
                     + d.fieldByName(QStringLiteral("Complemento")).asString();
        return r;
    }
    QVariant Fechamento() const { return Valor(QStringLiteral("select DataFechamentoBanco from PEMPRESA")); }
    // "Movimento" > "Fechamento" > "&Alterar data do fechamento...": the date typed over the
    // box's, then the button.
    void AlterarFechamento(const QString &digitado, const QString &botao, QString *mostrada = nullptr)
    {
        respostas.Quando(
            [digitado, botao, mostrada](QWidget *dialogo) {
                EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Fechamento Bancário"));
                QWidget *data = Campo(dialogo, QStringLiteral("Data de fechamento"));
                ASSERT_NE(data, nullptr) << Rotulos(dialogo).join(u'|').toStdString();
                EXPECT_EQ(data->objectName(), QStringLiteral("edtDataFechamento"));
                if (mostrada)
                    *mostrada = data->property("text").toString();
                ClicarEm(data);
                DigitarSobre(digitado);
                Clicar(dialogo, botao);
            },
            QStringLiteral("Fechamento Bancário com ") + digitado);
        Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Fechamento"), QStringLiteral("Alterar data do fechamento...")});
        respostas.Concluir();
    }
};

TEST_F(Tesouraria, DataDoFechamentoBancarioDigitadaOuDeHoje)
{
    EscolherSistema(QStringLiteral("Tesouraria"));
    const QString operador = ModuloDados->ObterNomeOperador();

    // Typed and cancelled: nothing stays.
    AlterarFechamento(QStringLiteral("31032026"), QStringLiteral("Cancelar"));
    EXPECT_TRUE(Fechamento().isNull()) << Fechamento().toString().toStdString();
    EXPECT_TRUE(Registros().isEmpty());

    // Typed and confirmed: the date, with its log row in the operator's name.
    AlterarFechamento(QStringLiteral("31032026"), QStringLiteral("OK"));
    EXPECT_EQ(Fechamento().toDate(), QDate(2026, 3, 31)) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Registros(), QStringList{operador + QStringLiteral("|Fechamento bancário|PEMPRESA|Data de fechamento bancário=31/03/2026")});

    // The dialog opens again on the date stored; the same date typed again writes no row.
    QString mostrada;
    AlterarFechamento(QStringLiteral("31032026"), QStringLiteral("OK"), &mostrada);
    EXPECT_EQ(mostrada, QStringLiteral("31/03/2026"));
    EXPECT_EQ(Registros().size(), 1) << Registros().join(u'\n').toStdString();

    // "Fechar movimentação bancária...": "Não" keeps the date typed, "Sim" closes at the
    // server's date.
    const QDate hoje = QDate::currentDate();
    const QString pergunta = QStringLiteral("Não será permitida alteração na movimentação bancária até ")
                             + hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(". Confirma fechamento?");
    respostas.Mensagem(pergunta, QStringLiteral("Não"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Fechamento"), QStringLiteral("Fechar movimentação bancária...")});
    respostas.Concluir();
    EXPECT_EQ(Fechamento().toDate(), QDate(2026, 3, 31));
    EXPECT_EQ(Registros().size(), 1);

    respostas.Mensagem(pergunta, QStringLiteral("Sim"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Fechamento"), QStringLiteral("Fechar movimentação bancária...")});
    respostas.Concluir();
    EXPECT_EQ(Fechamento().toDate(), hoje) << respostas.TextosMostrados().join(u'\n').toStdString();
    ASSERT_EQ(Registros().size(), 2) << Registros().join(u'\n').toStdString();
    EXPECT_EQ(Registros()[1], operador + QStringLiteral("|Fechamento bancário do menu|PEMPRESA|Data de fechamento bancário=")
                                  + hoje.toString(QStringLiteral("dd/MM/yyyy")));

    // The box cleared and confirmed opens the movement again: no date, and a row that says so.
    AlterarFechamento(QString(), QStringLiteral("OK"), &mostrada);
    EXPECT_EQ(mostrada, hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(Fechamento().isNull()) << Fechamento().toString().toStdString();
    ASSERT_EQ(Registros().size(), 3) << Registros().join(u'\n').toStdString();
    EXPECT_EQ(Registros()[2], operador + QStringLiteral("|Fechamento bancário|PEMPRESA|Data de fechamento bancário="));
}

// "Estado" > "Consulta" runs the statement its menu row holds: the states typed in the grid
// of "Edição...", in the order of their codes.
TEST_F(Tesouraria, ConsultaDoMenuMostraAsLinhasDigitadas)
{
    respostas.Quando(
        [](QWidget *estados) {
            ClicarEm(Grade(estados));
            for (const auto &[uf, nome] : {std::pair{"SP", "São Paulo"}, std::pair{"MG", "Minas Gerais"}}) {
                Tecla(Qt::Key_Insert);
                Digitar(QString::fromUtf8(uf));
                Tecla(Qt::Key_Tab);
                Digitar(QString::fromUtf8(nome));
                // Out of the name, then back to the code's column for the next row.
                Tecla(Qt::Key_Tab);
                Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
                Tecla(Qt::Key_Backtab, Qt::ShiftModifier);
            }
            Clicar(estados, QStringLiteral("Fechar"));
        },
        QStringLiteral("Estados: Edição"));
    Menu(*principal, QStringLiteral("Tabela"), {QStringLiteral("Estado"), QStringLiteral("Edição...")});
    respostas.Concluir();
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from Estados")).toInt(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();

    Menu(*principal, QStringLiteral("Tabela"), {QStringLiteral("Estado"), QStringLiteral("Consulta")});
    respostas.Concluir(300);
    QMdiSubWindow *consulta = JanelaDaArea(*principal);
    ASSERT_NE(consulta, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *grade = Grade(consulta->widget());
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Estado")).trimmed(), QStringLiteral("MG"));
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Nome")), QStringLiteral("Minas Gerais"));
    EXPECT_EQ(TextoDaCelula(grade, 1, QStringLiteral("Estado")).trimmed(), QStringLiteral("SP"));
    EXPECT_EQ(TextoDaCelula(grade, 1, QStringLiteral("Nome")), QStringLiteral("São Paulo"));
}

// An account typed in "Conta Corrente" > "Edição...", then an entry on it typed in the bank
// entries' window and saved, found again by its number.
TEST_F(Tesouraria, ContaCriadaELancamentoDigitadoEncontradoDeNovo)
{
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *conta = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Conta Corrente"), QStringLiteral("Edição...")},
                                 QStringLiteral("Conta Corrente: Edição"));
    ASSERT_NE(conta, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(conta, QStringLiteral("Código"), QStringLiteral("3"));
    Preencher(conta, QStringLiteral("Nome do Banco"), QStringLiteral("Banco Três"));
    Clicar(conta, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select NOMEBANCO from CONTA where CODCONTA = 3")).toString(), QStringLiteral("Banco Três"))
        << respostas.TextosMostrados().join(u'\n').toStdString();

    QWidget *lancamento = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Edição de lançamentos...")},
                                      QStringLiteral("Lançamento Bancário: Edição"));
    ASSERT_NE(lancamento, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(lancamento, QStringLiteral("Data"), QStringLiteral("10032026"));
    Preencher(lancamento, QStringLiteral("Valor"), QStringLiteral("125,50"));
    Preencher(lancamento, QStringLiteral("Conta Corrente"), QStringLiteral("3"));
    Preencher(lancamento, QStringLiteral("Histórico"), QStringLiteral("Tarifa de manutenção"));
    Clicar(lancamento, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    const QVariant numero = Valor(QStringLiteral("select max(NUMLAN) from DIARIO where CODCONTA = 3"));
    ASSERT_FALSE(numero.isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select VALOR from DIARIO where CODCONTA = 3")).toDouble(), 125.5);

    Clicar(lancamento, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(lancamento, QStringLiteral("Número"), numero.toString());
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    QWidget *historico = Campo(lancamento, QStringLiteral("Histórico"));
    ASSERT_NE(historico, nullptr);
    EXPECT_EQ(historico->property("text").toString(), QStringLiteral("Tarifa de manutenção")) << respostas.TextosMostrados().join(u'\n').toStdString();
}

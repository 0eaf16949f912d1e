// The bulk move of due dates: the new date by days or by a date, the dialog's two refusals, and
// from the menu a document and its instalment moved together, or neither when one of them was
// settled at another workstation before the apply.
#include "Sf/consultas/AlteracaoGeralDeVencimentos.h"
#include "Sf/RegistroSf.h"
#include "support/JanelaConectada.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DatasetGrid.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace alteracaogeral_teste {

// Both functions are called without a window or database: one computes the date, the other refuses
// bad input by throwing. They treat "abc" independently, so text that is no number passes the
// check and then leaves the due date where it was.
TEST(AlteracaoGeralDeVencimentos, NovoVencimentoPorDiasOuPorData)
{
    const QDate d(2026, 1, 25);
    struct Caso {
        const char *dias;
        QDate data, esperado;
    };
    // Days are added across the month end: 25/01 plus 10 gives 04/02. With the days text empty the
    // given date wins, and with neither the due date comes back unchanged.
    const Caso casos[] = {
        {"10", {}, QDate(2026, 2, 4)},     // calendar days, Wednesday
        {"-5", {}, QDate(2026, 1, 20)},
        {"abc", {}, d},                    // no whole number adds nothing
        {"", QDate(2026, 3, 1), QDate(2026, 3, 1)},
        {"", {}, d},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(sf::NovoVencimento(d, QString::fromLatin1(c.dias), c.data), c.esperado) << c.dias;
    // Turns the refusal into its text. An empty result means the input was accepted, which is what
    // the "abc" check below relies on.
    const auto mensagem = [](const QString &dias, const QDate &data) {
        try {
            sf::ConferirDadosDaAlteracao(dias, data);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(mensagem(QStringLiteral("3"), QDate(2026, 3, 1)), QStringLiteral("Data de vencimento: apenas um dos campos deve ser informado"));
    // A lone space counts as an empty field, so it is refused like no input at all.
    EXPECT_EQ(mensagem(QStringLiteral(" "), {}), QStringLiteral("Pelo menos um dos campos deve ser informado para que haja alteração"));
    EXPECT_EQ(mensagem(QStringLiteral("abc"), {}), QString());
}

class AlteracaoGeralPeloMenu : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarSf();
        executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')"));
        executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')"));
        executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (7, 'Fornecedora Sete', 'N')"));
        // Document 41 is pending with 60; document 42 falls inside the searched period too, but
        // its 'Q' marks it settled and keeps it out of the list.
        executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, VALOR, DATAVENC, SITPGTO) values "
                                "(41, 'Comum', 7, '001', 60, '2026-01-25', 'P'), (42, 'Comum', 7, '001', 5, '2026-01-26', 'Q')"));
        // The blank situation has to count as pending like 'P', and the 14:00 on 31/01 checks that
        // the period's end date covers the whole day.
        executar(QStringLiteral("insert into DOCPAGVC (Id, NUMINT, VALOR, DATAVENC, SITPGTO) values (410, 41, 40, '2026-01-31 14:00', ' ')"));
        abrir();
    }
    // Reads both dates in one string as dd/mm/yyyy, without the time, so a single comparison shows
    // whether the pair moved together.
    QString vencimentos() const
    {
        return valor(QStringLiteral("select convert(varchar(10), (select DATAVENC from DOCPAG where NUMINT = 41), 103) + ' ' + "
                                    "convert(varchar(10), (select DATAVENC from DOCPAGVC where Id = 410), 103)"))
            .toString();
    }
};

TEST_F(AlteracaoGeralPeloMenu, DocumentoEParcelaJuntosOuNenhum)
{
    TMontarAlteracaoGeral *janela = peloMenu<TMontarAlteracaoGeral>("immAlteracaoGeralPagar");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Alteração de vencimentos de documentos a pagar"));
    janela->edtDe->setDate(QDate(2026, 1, 1));
    janela->edtAte->setDate(QDate(2026, 1, 31));
    janela->Pesquisar();
    db::Dataset &d = janela->qryDocumento();
    QStringList linhas;
    for (d.first(); !d.eof(); d.next())
        linhas << d.fieldByName(QStringLiteral("Tabela")).asString() + u'/' + d.fieldByName(QStringLiteral("Id")).asString();
    // the settled document is not listed; the instalment due late on the last day is
    EXPECT_EQ(linhas, (QStringList{u"DOC/41"_qs, u"VC/410"_qs}));
    EXPECT_FALSE(janela->btnAplicar->isEnabled());
    janela->lblMarcarTodos->click();
    // The document's own 60 plus the instalment's 40; marking is also what enables the apply
    // button.
    EXPECT_EQ(janela->edtMarcado->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(janela->btnAplicar->isEnabled());

    // settled at another workstation after the list was read: nothing moves
    executar(QStringLiteral("update DOCPAGVC set SITPGTO = 'Q' where Id = 410"));
    try {
        // Called directly with the days, so no dialog has to be answered. Reaching the next line
        // means the stale row was accepted.
        janela->Aplicar(QStringLiteral("10"), {});
        ADD_FAILURE() << "a settled instalment was moved";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("não está mais pendente"))) << e.what();
    }
    // Document 41 was still pending, yet its date stays as well: one refused row holds back the
    // whole apply.
    EXPECT_EQ(vencimentos(), QStringLiteral("25/01/2026 31/01/2026"));

    executar(QStringLiteral("update DOCPAGVC set SITPGTO = 'P' where Id = 410"));
    janela->lblMarcarTodos->click();
    janela->Aplicar(QStringLiteral("10"), {});
    // Each row moves from its own date: 25/01 plus 10 days is 04/02, and 31/01 plus 10 days is
    // 10/02.
    EXPECT_EQ(vencimentos(), QStringLiteral("04/02/2026 10/02/2026"));
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Alterações efetuadas com sucesso"))) << mostrado().toStdString();
}

}

// The ISS withholding statement from "Relatório" > "Retenção de ISS..." of the services system:
// the month, branch, guide and declarant typed, previewed with one section per rate and the
// typed texts as typed.
#include "operador/Operador.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QApplication>

using namespace operador;

namespace {

// Seeds two service documents with different ISS rates, fills in the statement's window and reads
// the prepared pages behind the preview. The rates are not stored; they follow from the tax and
// the value of each document. The typed texts are compared as whole printed items, so a value
// altered or merged into a longer text does not match. The wait for the preview asks for prepared
// pages, because an earlier read could find none.
class DeclaracoesFiscais : public SuiteConectada {};

TEST_F(DeclaracoesFiscais, RetencaoDeISSDigitadaEVisualizada)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST) values ('07', 'Filial Sete', '000707', '707.707')"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('077', 'Depósito Sete', '07')"));
    Executar(QString::fromUtf8("insert into REF (Numref, Ident, Unidade) values (9071, 'Vigilância', 'UN')"));
    // The two emission dates, 3 and 10 February, differ from the day typed in the window, so both
    // documents appear only if the whole month is taken.
    Executar(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, VALORLCTO, SITPGTO, CODDOC, NUMDOC) values "
                               "(9071, 'Nota de Serviço', 'E', null, '077', '07', '2026-02-03 00:00:00', 1500, 'P', 'NFS', 71), "
                               "(9072, 'RPA', 'E', null, '077', '07', '2026-02-10 00:00:00', 300, 'P', 'RPA', 72)"));
    // These give the two rates: 30 / 1500 = 2% and 15 / 300 = 5%. The taxes add up to 45, the
    // guide's total typed below.
    Executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (9071, 9071, 1, 1500, 30), (9072, 9071, 1, 300, 15)"));
    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QString::fromUtf8("Retenção de ISS...")},
                            QString::fromUtf8("Relação de serviços com retenção de ISS na fonte"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    // A full date is typed, yet it stands for its month: the 15th must come out as "Fevereiro de
    // 2026".
    Preencher(janela, QString::fromUtf8("Mês de refêrencia"), QStringLiteral("15/02/26"));
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("07"));
    Preencher(janela, QStringLiteral("Valor total da guia"), QStringLiteral("45,00"));
    // The brackets and apostrophes, like the one in the declarant's name, are characters that SQL
    // and report expressions may treat specially; they have to reach the print unchanged.
    Preencher(janela, QString::fromUtf8("Banco / Agência"), QStringLiteral("Banco [1] 'Sul'"));
    Preencher(janela, QStringLiteral("Nome"), QString::fromUtf8("Ana D'Ávila"));
    respostas.Concluir();
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = nullptr;
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                previa = v;
        return previa != nullptr;
    })) << respostas.TextosMostrados().join(u'\n').toStdString();
    // With one document per rate, each section fills a single page, so two pages mean two rates.
    ASSERT_EQ(previa->Preparado().pages.size(), 2u) << "2% and 5%";
    QStringList textos;
    for (const auto &p : previa->Preparado().pages)
        for (const auto &i : p.items)
            textos << i.text();
    // Joined for the failure messages alone; the checks use the list, where "2,00" does not match
    // inside a longer number such as "12,00".
    const QString tudo = textos.join(u'|');
    // Twice, once per section: the sections' own taxes are 30 and 15, so 45,00 is the guide's
    // value repeated in both.
    EXPECT_EQ(textos.count(QStringLiteral("45,00")), 2) << tudo.toStdString();
    EXPECT_EQ(textos.count(QStringLiteral("Banco [1] 'Sul'")), 2) << tudo.toStdString();
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Ana D'Ávila"))) << tudo.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("2,00"))) << tudo.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("5,00"))) << tudo.toStdString();
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Fevereiro de 2026"))) << tudo.toStdString();
    previa->close();
    respostas.Concluir();
}

}

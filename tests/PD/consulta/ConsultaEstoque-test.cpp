// The stock lookup: for the selected product, one row per branch where it has stock rows and
// one per stock row of that branch's places, each with the stock and average cost the database
// gives at "Data base" (the whole day); an empty date runs nothing.
#include "PD/consulta/ConsultaEstoque.h"
#include "Repositorio/forms/grade/ExpansorDeGrade.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QPushButton>

namespace {

class ConsultaEstoqueNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Loja')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('1', 'Depósito', '01', 'N'), ('2', 'Terceiro', '01', 'S'), ('3', 'Loja', '02', 'N')",
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo) values (1, 'A1', 'Parafuso', 'UN', 'G'), (2, 'B2', 'Porca', 'UN', 'G')",
                 // place 1 holds nothing today, place 3 two colour rows
                 "insert into ESTOQUE (LOCAL, NUMREF, COR, ESTINST) values ('1', 1, '', 0), ('2', 1, '', 100), ('3', 1, 'AZ', 4), ('3', 1, 'VM', 0)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values "
                 "(101, 'Entrada', 'E', '1', '2026-01-10', '2026-01-10 10:00:00.000', 'P'), "
                 "(102, 'Entrada', 'E', '2', '2026-01-05', '2026-01-05 10:00:00.000', 'P'), "
                 "(103, 'Entrada', 'E', '3', '2026-01-20', '2026-01-20 10:00:00.000', 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, COR) values (101, 1, 10, 5, 0, NULL), (102, 1, 100, 1, 0, NULL), "
                 "(103, 1, 4, 6, 0, 'AZ')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO) values "
                 "(201, 'Venda', 'S', '1', '2026-01-31', '2026-01-31 23:59:00.000', 'P'), (202, 'Venda', 'S', '1', '2026-02-01', '2026-02-01 09:00:00.000', 'P')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 3, 20), (202, 1, 7, 20)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

QString linhas(db::Dataset &d, const char *lugar)
{
    QStringList out;
    if (!d.isActive())
        return QStringLiteral("(fechada)");
    for (d.first(); !d.eof(); d.next())
        out << QStringLiteral("%1=%2").arg(d.fieldByName(QString::fromLatin1(lugar)).asString().trimmed(),
                                           QString::number(d.fieldByName(QStringLiteral("Estoque")).asFloat(), 'g', 10));
    return out.join(u' ');
}

TEST_F(ConsultaEstoqueNoBanco, FiliaisELocaisNaDataBase)
{
    pd::TConsultaEstoque janela;
    janela.edtDataBase->setDate(QDate(2026, 1, 1));
    janela.btnConsultar->click();
    ASSERT_TRUE(janela.qryBase.isActive());
    struct Caso {
        QDate data;
        const char *filiais, *locaisDaPrimeira;
    };
    // the exit of the 31st at 23:59 counts on the 31st; place 1 holds 0 today and is still listed
    // with its stock at the date; place 2 is a third party's and stays out of the branch's stock;
    // branch 02's two colour rows are listed each with the place's stock
    for (const Caso &c : {Caso{QDate(2026, 1, 15), "01=10 02=0", "1=10 2=100"}, Caso{QDate(2026, 2, 1), "01=0 02=4", "1=0 2=100"},
                          Caso{QDate(2026, 1, 31), "01=7 02=4", "1=7 2=100"}}) {
        janela.edtDataBase->setDate(c.data);
        EXPECT_FALSE(janela.qryEstoqueNaFilial.isActive()) << "a changed date closes the grids";
        janela.btnConsultar->click();
        ASSERT_TRUE(janela.qryBase.locate(QStringLiteral("numref"), 1));
        EXPECT_EQ(linhas(janela.qryEstoqueNaFilial, "Filial").toStdString(), c.filiais) << c.data.toString().toStdString();
        janela.qryEstoqueNaFilial.first();
        EXPECT_EQ(linhas(janela.qryEstoque, "local").toStdString(), c.locaisDaPrimeira) << c.data.toString().toStdString();
    }
    // the places open expanded inside the branch grid, under the selected branch's row
    ASSERT_TRUE(janela.exbLocais->Expandido());
    EXPECT_EQ(janela.exbLocais->Detalhe(), janela.grdEstoque);
    EXPECT_EQ(janela.exbLocais->LinhaExpandida(), 0);
    ASSERT_TRUE(janela.qryEstoqueNaFilial.locate(QStringLiteral("Filial"), QStringLiteral("02")));
    EXPECT_EQ(linhas(janela.qryEstoque, "local").toStdString(), "3=4 3=4");
    EXPECT_EQ(janela.exbLocais->LinhaExpandida(), 1);
    // the average cost at the date
    janela.qryEstoqueNaFilial.first();
    EXPECT_DOUBLE_EQ(janela.qryEstoqueNaFilial.fieldByName(QStringLiteral("CustoMedio")).asFloat(), 0);
    // a product without stock rows shows no branch
    ASSERT_TRUE(janela.qryBase.locate(QStringLiteral("numref"), 2));
    EXPECT_EQ(linhas(janela.qryEstoqueNaFilial, "Filial").toStdString(), "");
    // an empty date runs nothing
    janela.edtDataBase->setDate(janela.edtDataBase->minimumDate());
    janela.btnConsultar->click();
    EXPECT_FALSE(janela.qryBase.isActive());
    EXPECT_FALSE(janela.exbLocais->Expandido());
    EXPECT_EQ(linhas(janela.qryEstoqueNaFilial, "Filial").toStdString(), "(fechada)");
}

}

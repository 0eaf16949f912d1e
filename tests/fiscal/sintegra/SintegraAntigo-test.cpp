// The previous Sintegra generation from a real database: a period without movement and a
// fixture byte for byte, a document whose rows leave part of its totals giving it to its first
// record 50 only, the SAPI switches, and the table of its statements' adjustments.
#include "fiscal/sintegra/SintegraAntigo.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"
#include "SintegraNoBanco.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using fiscal::TOpcoesDoSintegra;

using namespace arquivo_gerado;

QStringList Tipos(const QStringList &registros)
{
    QStringList t;
    for (const QString &l : registros)
        t << (l.startsWith(QStringLiteral("88")) ? l.left(l.startsWith(QStringLiteral("88M")) ? 3 : 6) : l.left(2));
    return t;
}

class SintegraAntigo : public SintegraNoBanco {
protected:
    void SetUp() override
    {
        Preparar("('NF', 'Nota fiscal', '01'), ('NFE', 'Nota fiscal eletrônica', '55')",
                 "('01', 'Matriz', '000191', '0623079040081', 'Rua dos Goitacazes', '15', 'Sala 2', 'Centro', '30190050', "
                 "'Belo Horizonte', 'MG', '3132101000', '3132101001', 'Ana Contadora')",
                 "('001', 'Depósito', '01')");
    }

    // A sale of two CFOPs with a freight, whose value holds 1.00 its items and freight do not, an
    // entry of one item, and an electronic note the previous models leave out.
    void Movimento()
    {
        for (const char *sql : {
                 "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, ipi, REDICMS) values "
                 "(10, 'Parafuso sextavado M8', 'UN', '00', '73181500', '0', 18, 5, 0), "
                 "(11, 'Arruela lisa 8 mm', 'CX', '00', '73182200', '0', 18, 0, 0)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, FRETE, BASECALC, ICM) values "
                 "(2, 'Venda', 'S', 8, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 216, 200, 'P', 'NF', 123, '1', '5102', 15, 215, 38.7), "
                 "(3, 'Venda', 'S', 8, '001', '01', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 80, 80, 'P', 'NFE', 77, '1', '5102', 0, 80, 14.4)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, CODFIS, CODICMS) values "
                 "(2, 10, 3, 50, 0, 18, 150, '5102', '00'), (2, 11, 1, 50, 0, 18, 50, '5405', '00'), (3, 11, 4, 20, 0, 18, 80, '5102', '00')",
                 // a base reduced by 40 % (code 20) and an exempt item (code 40)
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, BASECALC, ICM, LF_ISENCAO) values "
                 "(4, 'Venda', 'S', 8, '001', '01', '2026-03-20 00:00:00', '2026-03-20 00:00:00', 150, 150, 'P', 'NF', 124, '1', '5102', 60, 10.8, 90)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, CODFIS, CODICMS, REDICMS) values "
                 "(4, 10, 1, 100, 0, 18, 60, '5102', '20', 40), (4, 11, 1, 50, 0, 0, 0, '5102', '40', 0)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, "
                 "CODFIS, BASECALC, ICM) values "
                 "(1, 'Entrada', 'E', 7, '001', '01', '2026-03-02 00:00:00', '2026-03-03 00:00:00', 100, 'P', 'NF', 4512, '1', '2102', 100, 12)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, CODFIS, CODICMS) values (1, 10, 2, 50, 0, 12, 100, '2102', '00')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    QByteArray Gerar(const TOpcoesDoSintegra &o)
    {
        fiscal::TArquivoFiscalGerarAntigo g;
        g.GerarArquivoAntigo(o);
        return Ler(o.Arquivo);
    }
};

TEST_F(SintegraAntigo, SemMovimentoUmRegistro88M)
{
    const QByteArray bytes = Gerar(opcoes);
    const QStringList r = LinhasDoArquivo(bytes);
    for (const QString &l : r)
        EXPECT_EQ(l.size(), 126) << l.toStdString();
    EXPECT_EQ(Tipos(r), (QStringList{"10", "11", "88M", "90"}));
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[2], QStringLiteral("88M12345678000191SEM MOVIMENTO DE ENTRADAS / SAIDAS") + QString(75, u' '));
    EXPECT_EQ(r[3].mid(30, 20), QStringLiteral("88000000019900000004"));
    CompararComEsperado(bytes, "SintegraAntigoSemMovimento.txt");
}

TEST_F(SintegraAntigo, ItemPorItemEADiferencaNoPrimeiroRegistro50)
{
    Movimento();
    const QByteArray bytes = Gerar(opcoes);
    const QStringList r = LinhasDoArquivo(bytes);
    QStringList r50, r54;
    for (const QString &l : r) {
        EXPECT_EQ(l.size(), 126) << l.toStdString();
        if (l.startsWith(QStringLiteral("50")))
            r50 << l;
        else if (l.startsWith(QStringLiteral("54")))
            r54 << l;
    }
    EXPECT_FALSE(bytes.contains("000077")) << "model 55 is not of this generation";
    ASSERT_EQ(r50.size(), 6);
    // the entry; then the sale split item by item: its freight (a row of its own, rate 0), its
    // CFOPs; the 1.00 its rows leave goes to its first record only
    EXPECT_EQ(r50[1].mid(51, 4) + r50[1].mid(56, 13) + r50[1].mid(69, 13), QStringLiteral("510200000000016000000000001500"));
    EXPECT_EQ(r50[1].mid(82, 13), QStringLiteral("0000000000270")) << "the freight's share of the document's ICMS";
    EXPECT_EQ(r50[2].mid(51, 4) + r50[2].mid(56, 13) + r50[2].mid(82, 13), QStringLiteral("510200000000150000000000002700"));
    EXPECT_EQ(r50[3].mid(51, 4) + r50[3].mid(56, 13), QStringLiteral("54050000000005000"));
    // by tax code: the exempt item's value as exempt; the reduced one's base less 40 %, the 40 % exempt
    EXPECT_EQ(r50[4].mid(56, 13) + r50[4].mid(69, 13) + r50[4].mid(95, 13), QStringLiteral("000000000500000000000000000000000005000"));
    EXPECT_EQ(r50[5].mid(56, 13) + r50[5].mid(69, 13) + r50[5].mid(82, 13) + r50[5].mid(95, 13),
              QStringLiteral("0000000010000000000000600000000000010800000000004000"));
    // record 54: the CST zero-padded to three, the quantity in hundredths
    ASSERT_FALSE(r54.isEmpty());
    EXPECT_EQ(r54[0].mid(31, 3), QStringLiteral("000"));
    EXPECT_EQ(r54[0].mid(51, 11), QStringLiteral("00000000200"));
    // the items split as record 50 splits them: the sale's first item's base is its value, and its
    // freight's base the freight
    ASSERT_GE(r54.size(), 4);
    EXPECT_EQ(r54[1].mid(86, 12), QStringLiteral("000000015000"));
    EXPECT_EQ(r54[3].mid(34, 3) + r54[3].mid(86, 12), QStringLiteral("991000000001500"));
    EXPECT_EQ(Tipos(r).filter(QStringLiteral("88")), QStringList{}) << "no SAPI asked for";
    CompararComEsperado(bytes, "SintegraAntigoComMovimento.txt");
}

// A receivable under code 10 writes a base in record 54 only for a substitute taxpayer.
TEST_F(SintegraAntigo, BaseDoCodigo10SoParaOSubstituto)
{
    Movimento();
    for (const char *sql : {"insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, "
                            "NUMDOC, SERDOC, CODFIS) values (5, 'Venda', 'S', 8, '001', '01', '2026-03-21 00:00:00', '2026-03-21 00:00:00', 40, 40, 'P', "
                            "'NF', 125, '1', '5405')",
                            "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, CODFIS, CODICMS) values "
                            "(5, 10, 1, 40, 0, 18, 0, '5405', '10')"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    auto base = [this] {
        for (const QString &l : LinhasDoArquivo(Gerar(opcoes)))
            if (l.startsWith(QStringLiteral("54")) && l.mid(21, 6) == u"000125")
                return l.mid(86, 12);
        return QString();
    };
    EXPECT_EQ(base(), QStringLiteral("000000000000"));
    ModuloDados->Empresa.execute(QStringLiteral("update PARFN set SubstitutoTributario = 'S'"));
    EXPECT_EQ(base(), QStringLiteral("000000004000"));
}

TEST_F(SintegraAntigo, RegistrosDoSAPI)
{
    Movimento();
    TOpcoesDoSintegra o = opcoes;
    o.SAPI = true;
    QStringList tipos = Tipos(LinhasDoArquivo(Gerar(o)));
    EXPECT_TRUE(tipos.contains(QStringLiteral("88SP03"))) << tipos.join(u' ').toStdString();
    EXPECT_FALSE(tipos.contains(QStringLiteral("88SP02")));
    o.SAPI = false;
    tipos = Tipos(LinhasDoArquivo(Gerar(o)));
    EXPECT_TRUE(tipos.filter(QStringLiteral("88SP")).isEmpty()) << tipos.join(u' ').toStdString();
}

TEST(TabelasDoSintegraAntigo, ConjuntosEAjustes)
{
    const std::vector<fiscal::TConsultaDoSintegra> &c = fiscal::ConsultasDoSintegraAntigo();
    QStringList nomes;
    for (const fiscal::TConsultaDoSintegra &x : c)
        nomes << QString::fromUtf8(x.Nome);
    EXPECT_EQ(nomes, (QStringList{"Reg_10_11_90", "Reg_50", "Reg_50Dif", "Reg_51", "Reg_53", "Reg_54", "Reg_54ST", "Reg_55", "Reg_70", "Reg_71",
                                  "Reg_75", "Parfn", "Reg_88SP02", "Reg_88SP03", "Reg_88SP03Dif", "Reg_88SP04"}));
    const auto &ajustes = fiscal::AjustesDoSintegraAntigo();
    ASSERT_EQ(ajustes.size(), 11u);
    // every dataset an adjustment names exists, and each marked line is in its statement
    for (const auto &a : ajustes)
        for (const QString &n : QString::fromUtf8(a.Conjunto).split(QStringLiteral(", "))) {
            ASSERT_TRUE(nomes.contains(n)) << n.toStdString();
            const fiscal::TConsultaDoSintegra &x = c[size_t(nomes.indexOf(n))];
            const QStringList todas = fiscal::LinhasAjustadasAntigo(x, true, true, QStringLiteral("AND 1 = 1"));
            EXPECT_NE(todas, x.Linhas) << n.toStdString();
            if (*a.LinhaDoConteudo)
                EXPECT_TRUE(todas.contains(QStringLiteral("  AND 1 = 1"))) << n.toStdString();
        }
    // no records 60 and 74: the inventory's lines of record 75 are the marked ones its opening empties
    for (const fiscal::TConsultaDoSintegra &x : c)
        for (const QString &l : x.Linhas)
            EXPECT_TRUE(!l.contains(QStringLiteral("Registro74")) || l.contains(QStringLiteral("/*Inventario*/"))) << x.Nome;
    const fiscal::TModeloDoArquivoFiscal &m = fiscal::ModeloPadraoDoSintegraAntigo();
    QStringList bandas;
    for (const auto &b : m.Bandas)
        bandas << b.Nome;
    EXPECT_EQ(bandas, (QStringList{"Registro10", "Registro11", "Registro50", "Registro51", "Registro53", "Registro54", "Registro55", "Registro70",
                                   "Registro71", "Registro75", "Registro88M", "Registro88SP02", "Registro88SP03", "Registro88SP04", "Registro90"}));
    EXPECT_EQ(m.TiposContados, (QStringList{"50", "51", "53", "54", "55", "70", "71", "75", "88"}));
}

}

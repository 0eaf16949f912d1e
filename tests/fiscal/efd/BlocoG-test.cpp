// Block G from a real company database: four CIAP assets (a balance, an entry, a transfer out,
// a last parcel) byte for byte, the G110 index, the G130 layout before and from 2020, no block
// before 2011, a branch that keeps no CIAP, the refusal without a calculated apuração, and the
// stamps of the documents listed, written only when the file is saved.
#include "fiscal/efd/blocos/BlocoG.h"
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace bloco_g_teste {

using namespace fiscal::efd;
using namespace arquivo_gerado;

// The share of taxed exits in the total, rounded to the given number of decimals. A total of zero
// or less gives 0 instead of a division.
TEST(IndiceDeSaidas, ArredondadoOuZero)
{
    struct Caso {
        double tributadas, total;
        int casas;
        double indice;
    };
    // 2/3 to four decimals separates rounding from cutting: 0.6667 against 0.6666. The same 850
    // and 1000 stand behind the index of the G110 line checked further down.
    const Caso casos[] = {
        {850, 1000, 8, 0.85}, {1, 3, 8, 0.33333333}, {2, 3, 4, 0.6667}, {850, 0, 8, 0}, {850, -5, 4, 0},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(IndiceDeSaidas(c.tributadas, c.total, c.casas), c.indice) << c.tributadas << "/" << c.total;
}

// The fixture stores five assets with their documents, accounts and cost centres, and by default
// exports branch 01 for March 2026. A test adds the period's apurações with Apuracoes, changes
// what it needs by SQL, and runs the export. Since the export also writes stamps back into
// DocEntradaCIAP, one run can change what the next lists, and the order of runs within a test
// matters.
class BlocoGNoArquivo : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base may have skipped or failed, and its return does not end this function; the
        // check below stops before the database is used.
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, PAIS) values "
                 "(7, 'Fornecedora Sete', '11222333000181', '0620001234', 'SP', 'São Paulo', 'Rua Um', '10', 'Sé', 'Brasil'), "
                 "(8, 'Compradora Oito', '22333444000105', '0620005678', 'MG', 'Belo Horizonte', 'Rua B', '2', 'Centro', 'Brasil')",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG'), (3550308, 'São Paulo', 'SP')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // The entries of assets 40, 42 and 43 already carry the stamp of an earlier period, and
        // those of 41 and 44 have none. In March that leaves the two items of 41 to be listed: 44
        // belongs to the other branch. Asset 43 later becomes kind C, a component built into asset
        // 40.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, PerfilEFD, AtividadeEFD, "
                 "GerarCIAPEFD) values "
                 "('01', 'Loja', '000191', '0623079040081', 'Rua dos Goitacazes', '15', 'Centro', '30190050', 'Belo Horizonte', 'MG', 'A', '1', 'S'), "
                 "('02', 'Depósito', '000272', '1860001230099', 'Avenida João César', '400', 'Industrial', '32210000', 'Belo Horizonte', 'MG', "
                 "'A', '1', 'S')",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Comércio de Peças Ltda'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01'), ('002', 'Depósito', '02')",
                 "insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade'), ('PC', 'Peça')",
                 "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, TipoItemEFD) values "
                 "(10, 'Empilhadeira', 'UN', '00', '84272010', '0', 18, '08'), (11, 'Balcão refrigerado', 'PC', '00', '84185090', '0', 18, '08')",
                 // 40 in the CIAP since 2025; 41 entered in March 2026; 42 entered in 2024 and sold
                 // in March; 43 whose 48th parcel March counted; 44 of the other branch
                 "insert into BENS (NUMBEM, NUMREF, LOCAL, Tipo_CIAP, DataEntradaCIAP, [DataSaídaCIAP], [MotivoSaídaCIAP], NR_PARC, ParcelasApuradas, "
                 "[DataÚltimaApuração]) values "
                 "(40, 10, '001', 'B', '2025-01-10 00:00:00', null, null, 48, 15, '2026-03-01 00:00:00'), "
                 "(41, 11, '001', 'B', '2026-03-05 00:00:00', null, null, 48, 1, '2026-03-01 00:00:00'), "
                 "(42, 10, '001', 'B', '2024-06-01 00:00:00', '2026-03-20 00:00:00', 'AT', 48, 22, '2026-03-01 00:00:00'), "
                 "(43, 10, '001', 'B', '2022-03-01 00:00:00', null, null, 48, 48, '2026-03-01 00:00:00'), "
                 "(44, 10, '002', 'B', '2025-01-10 00:00:00', null, null, 48, 10, '2026-03-01 00:00:00')",
                 "insert into DocEntradaCIAP (Bem, Produto, ItemSequencial, CodDocFiscal, Numdoc, Serdoc, NumEmitente, [Emissão], IndEmitente, "
                 "Chave_NFE_CTE, ICMS_OP, ICMS_ST, ICMS_FRT, ICMS_DIF, qtde, [DataApresentaçãoEFD]) values "
                 "(40, 10, 1, '55', 300, '1', 7, '2025-01-08 00:00:00', '1', '35250111222333000181550010000003001000003001', 1800, 0, 120, 0, 1, "
                 "'2025-01-01 00:00:00'), "
                 "(41, 11, 1, '55', 301, '1', 7, '2026-03-04 00:00:00', '1', '35260311222333000181550010000003011000003011', 900, 0, 0, 96, 1, null), "
                 "(41, 11, 2, '55', 301, '1', 7, '2026-03-04 00:00:00', '1', '35260311222333000181550010000003011000003011', 450.5, 0, 0, 0, 2, null), "
                 "(42, 10, 1, '01', 17, null, 7, '2024-05-30 00:00:00', '1', null, 2400, 0, 0, 0, 1, '2024-06-01 00:00:00'), "
                 "(43, 10, 1, '55', 9, '2', 7, '2022-02-25 00:00:00', '1', '35220211222333000181550020000000091000000091', 960, 0, 0, 0, 1, "
                 "'2022-03-01 00:00:00'), "
                 "(44, 10, 1, '55', 900, '1', 7, '2025-01-08 00:00:00', '1', null, 5000, 0, 0, 0, 1, null)",
                 "insert into [DocSaídaCIAP] (Bem, Produto, ItemSequencial, CodDocFiscal, Numdoc, Serdoc, NumEmitente, [Emissão], IndEmitente, "
                 "Chave_NFE_CTE) values (42, 10, 1, '55', 5001, '1', 8, '2026-03-20 00:00:00', '0', '31260312345678000191550010000050011000050011')",
                 // the plans of accounts (the one of 2026 valid in March), a cost centre
                 "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', '9.9.99.9999'), "
                 "(2, '2026-01-01 00:00:00', '9.9.99.9999'), (3, '2026-04-01 00:00:00', '9.9.99.9999')",
                 "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, NaturezaSPED) values "
                 "(1, '1230001', 'Máquinas antigas', 'A', '01'), (2, '1230001', 'Máquinas e equipamentos', 'A', '01'), "
                 "(2, '1230', 'Imobilizado|bens', 'S', '01'), (3, '1230001', 'Máquinas novas', 'A', '01')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('05', 'Expedição'), ('06', 'Refrigeração')",
                 "update BENS set DESBEM = 'Empilhadeira elétrica|2 t', AGREGADO = 7, CODCTA = '1230001', CONTACC = '05', "
                 "FUNC = 'Movimentar cargas', VIDA_UTIL = 120",
                 "update BENS set Tipo_CIAP = 'C', [BemConstruído] = 40, CODCTA = '1230', CONTACC = '06' where NUMBEM = 43",
                 // other credits of asset 43 (twice the same row) and of another period
                 "insert into OutrosCreditosCIAP (Bem, [DataApuração], DataInicial, DataFinal, NumeroParcela, ValorParcela, VL_TRIB_OC, VL_TOTAL) "
                 "values (43, '2026-03-01 00:00:00', '2025-01-01 00:00:00', '2025-01-31 00:00:00', 14, 12.5, 850, 1000), "
                 "(43, '2026-03-01 00:00:00', '2025-01-01 00:00:00', '2025-01-31 00:00:00', 14, 12.5, 850, 1000), "
                 "(43, '2026-02-01 00:00:00', '2024-12-01 00:00:00', '2024-12-31 00:00:00', 13, 99, 1, 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // March 2026 is the period the rows above are arranged around; a test for another period
        // copies these options and changes the dates.
        opcoes.Filial = QStringLiteral("01");
        opcoes.DataIni = QDate(2026, 3, 1);
        opcoes.DataFim = QDate(2026, 3, 31);
        opcoes.Contabilista = QStringLiteral("8");
        opcoes.Arquivo = pasta.filePath(QStringLiteral("EFD.TXT"));
    }

    // Runs SQL on the company database. It shares its name with the function that runs the export:
    // a QString selects this one, a TOpcoesEFD the other.
    void Executar(const QString &sql, const std::vector<std::pair<QString, QVariant>> &p = {})
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (const auto &[n, v] : p)
            d.paramByName(n).setValue(v);
        d.execSQL();
    }

    // The ICMS apuração of the period and, unless told otherwise, its calculated CIAP one.
    void Apuracoes(const TOpcoesEFD &o, int numero, bool calculada = true)
    {
        const std::vector<std::pair<QString, QVariant>> p = {{QStringLiteral("N"), numero},
                                                             {QStringLiteral("F"), o.Filial},
                                                             {QStringLiteral("I"), QDateTime(o.DataIni, QTime(0, 0))},
                                                             {QStringLiteral("Fim"), QDateTime(o.DataFim, QTime(0, 0))}};
        Executar(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal) values (:N, :F, :I, :Fim)"), p);
        // The second statement has one parameter more than the first, so it gets its own copy of
        // the list and :U is not bound where it does not exist.
        auto q = p;
        // The time of the last update is what marks a CIAP apuração as calculated. The null is
        // built with the type QDateTime, so the parameter keeps its date type even without a
        // value.
        q.push_back({QStringLiteral("U"), calculada ? QVariant(QDateTime(o.DataFim, QTime(18, 30))) : QVariant(QMetaType(QMetaType::QDateTime))});
        // These totals are stored as given and not derived from the assets. G110 shows 5160 and
        // 123,45 from here and works out the index and the product itself.
        Executar(QString::fromUtf8("insert into [ApuraçãoCIAPEFD] ([NumApuração], Filial, DataInicial, DataFinal, SALDO_IN_ICMS, SOM_PARC, "
                                   "VL_TRIB_EXP, VL_TOTAL, SOM_ICMS_OC, [ÚltimaAtualização]) values (:N, :F, :I, :Fim, 5160, 123.45, 850, 1000, "
                                   "10.63, :U)"),
                 q);
    }

    // The value of gravar is the answer given if the export asks whether to save in spite of its
    // occurrences. With false the run can end as NaoGerado, which is how a test gets a file that
    // was declined.
    TResultadoEFD Executar(const TOpcoesEFD &o, bool gravar = true)
    {
        return ExecutarExportacaoEFD(ModuloDados->Empresa, o, nullptr, [gravar](const QStringList &) { return gravar; });
    }

    // Returns the lines of the whole file, not of one block, because the assets also appear in
    // records of block 0.
    QStringList Gerar(const TOpcoesEFD &o)
    {
        const TResultadoEFD r = Executar(o);
        EXPECT_NE(r.desfecho, TDesfechoEFD::Recusado) << r.mensagem.toStdString();
        return LinhasDoArquivo(Ler(o.Arquivo));
    }

    static QStringList DoBlocoG(const QStringList &linhas)
    {
        QStringList l;
        for (const QString &x : linhas)
            if (x.startsWith(QStringLiteral("|G")))
                l << x;
        return l;
    }

    // Lists the entry items stamped with the given day, each as asset × 10 + item: item 2 of asset
    // 41 is 412. This stays unambiguous while item numbers have one digit, as they do here. The
    // stamp is compared as midnight of the period's first day.
    QList<qint64> Carimbados(const QDate &dia)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select Bem, ItemSequencial from DocEntradaCIAP where [DataApresentaçãoEFD] = :D order by Bem, ItemSequencial"));
        d.paramByName(QStringLiteral("D")).setValue(QDateTime(dia, QTime(0, 0)));
        d.open();
        QList<qint64> l;
        for (; !d.eof(); d.next())
            l << d.field(0).asLargeInt() * 10 + d.field(1).asLargeInt();
        return l;
    }

    QTemporaryDir pasta;
    TOpcoesEFD opcoes;
};

// The main case: each asset reaches March in a different state, and the expected amounts can be
// worked out from the rows in SetUp.
TEST_F(BlocoGNoArquivo, QuatroBensDoCIAP)
{
    Apuracoes(opcoes, 1);
    const QStringList linhas = Gerar(opcoes);
    for (const QString &l : linhas) {
        // The outer bars are taken off before the split, otherwise they would add two empty
        // fields: |G001|0| becomes G001|0, two fields. Empty fields in the middle are kept, as
        // they count in the layout.
        const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
        EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), opcoes.DataIni)) << l.toStdString();
    }
    const QStringList g = DoBlocoG(linhas);
    EXPECT_EQ(g.value(0), QStringLiteral("|G001|0|"));
    // The index is 850 / 1000 = 0,85, and 123,45 × 0,85 = 104,9325 is written as 104,93.
    EXPECT_EQ(g.value(1), QStringLiteral("|G110|01032026|31032026|5160|123,45|850|1000|0,85|104,93|10,63|"));
    // The other credit follows the same steps: 12,5 × 0,85 = 10,625, written as 10,63.
    EXPECT_TRUE(g.contains(QStringLiteral("|G126|01012025|31012025|14|12,5|850|1000|0,85|10,63|")));
    EXPECT_EQ(g.filter(QStringLiteral("|G126|")).size(), 1) << "the same credit twice and another period's: one line, under the asset's first movement";
    EXPECT_EQ(g.filter(QStringLiteral("|G125|44|")).size(), 0) << "the other branch's asset";
    // The two items are added, 900 + 450,5 = 1350,5, and the parcel includes the 96 of the fourth
    // amount: (1350,5 + 96) / 48 = 30,135…, written as 30,14.
    EXPECT_TRUE(g.contains(QStringLiteral("|G125|41|05032026|IM|1350,5|0|0|96|1|30,14|")));
    // A transfer out is dated with the day of exit and keeps its parcel: 2400 / 48 = 50, the 22nd.
    EXPECT_TRUE(g.contains(QStringLiteral("|G125|42|20032026|AT|2400|0|0|0|22|50|")));
    // The asset whose parcels ended is written off on the last day of the period, with parcel 48
    // of 48: 960 / 48 = 20.
    EXPECT_TRUE(g.contains(QStringLiteral("|G125|43|31032026|BA|960|0|0|0|48|20|")));
    // Document 301 has two items and still gives one G130, since the items belong to the level
    // below.
    EXPECT_EQ(g.filter(QStringLiteral("|G130|")).size(), 2) << "the entry of March and the transfer's own document; the presented ones stay out";
    // The bar inside the stored description would split the field, so it is written as a slash.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|0300|40|1|Empilhadeira elétrica/2 t|7|1230001|48|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|0300|43|2|Empilhadeira elétrica/2 t|40|1230|48|"))) << "a component names its built asset";
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|0305\\|"))).size(), 3) << "only the assets of kind B";
    // Plan 2 begins on 2026-01-01, after plan 1 and before plan 3 of April, so it is the one in
    // force. Under the mask 9.9.99.9999 the four digits of 1230 fill the groups of 1, 1 and 2 and
    // give level 3; 1230001 reaches into the last group, level 4.
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|0500\\|"))),
              (QStringList{QStringLiteral("|0500|01012026|01|S|3|1230|Imobilizado/bens|"),
                           QStringLiteral("|0500|01012026|01|A|4|1230001|Máquinas e equipamentos|")}))
        << "the plan valid at the period's start, the level by its mask";
    // Centre 06 belongs to asset 43 alone, which is of kind C, so it is not described.
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|0600\\|"))),
              (QStringList{QStringLiteral("|0600|01032026|05|Expedição|")})) << "the cost centres of the assets of kind B";
    CompararComEsperado(Ler(opcoes.Arquivo), "EFDBlocoG.txt");
    // Asset 44 stays without a stamp although its entry had none: the export stamps what it
    // listed, and the other branch was not listed.
    EXPECT_EQ(Carimbados(opcoes.DataIni), (QList<qint64>{411, 412})) << "the entry listed the first time, not the exit";
}

// What 0300 and 0305 name is described by 0500 and 0600 or listed, and so are their empty
// required fields; the assets as they stand list nothing.
TEST_F(BlocoGNoArquivo, ContasECentrosDosBensDescritosOuListados)
{
    Apuracoes(opcoes, 1);
    // The statement volta undoes mudanca, so each case breaks one field of otherwise complete
    // assets.
    struct Caso {
        const char *mudanca, *volta, *ocorrencia;
    };
    const Caso casos[] = {
        {"update BENS set CONTACC = '07' where NUMBEM = 40", "update BENS set CONTACC = '05' where NUMBEM = 40", "O centro de custo 07 não foi encontrado."},
        {"update BENS set CONTACC = null where NUMBEM = 41", "update BENS set CONTACC = '05' where NUMBEM = 41", "O bem 41 do CIAP não tem centro de custo."},
        {"update BENS set CODCTA = '9999' where NUMBEM = 42", "update BENS set CODCTA = '1230001' where NUMBEM = 42",
         "A conta 9999 não foi encontrada no plano de contas do início do período."},
        {"update BENS set CODCTA = null where NUMBEM = 41", "update BENS set CODCTA = '1230001' where NUMBEM = 41", "O bem 41 do CIAP não tem conta contábil."},
        {"update BENS set [BemConstruído] = null where NUMBEM = 43", "update BENS set [BemConstruído] = 40 where NUMBEM = 43",
         "O componente 43 do CIAP não diz o bem a que pertence."},
        {"update BENS set FUNC = null where NUMBEM = 40", "update BENS set FUNC = 'Movimentar cargas' where NUMBEM = 40", "O bem 40 do CIAP não tem a sua função."},
        {"update BENS set DESBEM = null where NUMBEM = 42", "update BENS set DESBEM = 'Empilhadeira elétrica|2 t' where NUMBEM = 42",
         "O bem 42 do CIAP não tem descrição."},
    };
    // The untouched assets must give no occurrence. Without this baseline, the GeradoComErros of
    // the cases below could come from something else in the data.
    const TResultadoEFD limpo = Executar(opcoes);
    EXPECT_EQ(limpo.desfecho, TDesfechoEFD::Gerado) << limpo.ocorrencias.join(u'\n').toStdString();
    for (const Caso &c : casos) {
        Executar(QString::fromUtf8(c.mudanca));
        const TResultadoEFD r = Executar(opcoes);
        EXPECT_EQ(r.desfecho, TDesfechoEFD::GeradoComErros) << c.mudanca;
        EXPECT_TRUE(r.ocorrencias.contains(QString::fromUtf8(c.ocorrencia))) << c.mudanca << "\n" << r.ocorrencias.join(u'\n').toStdString();
        // The field is put back before the next case; left broken, it would keep the outcome at
        // GeradoComErros and hide a case that reports nothing.
        Executar(QString::fromUtf8(c.volta));
    }
    // a description past 2000 characters is cut there, the separator escaped as anywhere
    Executar(QStringLiteral("update BENS set DESBEM = :D where NUMBEM = 40"), {{QStringLiteral("D"), QString(1999, u'x') + QStringLiteral("|yyyy")}});
    // The stored text has 2004 characters. The cut at 2000 leaves the 1999 letters and the bar,
    // which comes out as a slash, and drops the four y.
    EXPECT_TRUE(Gerar(opcoes).contains(QStringLiteral("|0300|40|1|") + QString(1999, u'x') + QStringLiteral("/|7|1230001|48|")));
    // The unknown centre is set again before the CIAP is turned off. With it still in place, a
    // clean outcome shows that the branch's setting removed the need for the centre.
    Executar(QStringLiteral("update BENS set CONTACC = '07' where NUMBEM = 40"));
    Executar(QStringLiteral("update FILIAL set GerarCIAPEFD = 'N'"));
    EXPECT_EQ(Executar(opcoes).desfecho, TDesfechoEFD::Gerado) << "without 0305 the cost centre is named nowhere";
}

// G130 has NUM_DA from 2020; before 2011 there is no block G; a branch that keeps no CIAP, or
// a period without assets, has G001 "1".
TEST_F(BlocoGNoArquivo, CortesEIndicador)
{
    // An empty esperado stands for a month that must have a G130, or for a period before 2011 that
    // must have no block.
    struct Caso {
        QDate inicio;
        const char *gerar;
        QStringList esperado;
    };
    // December 2019 and January 2020 stand on either side of the new G130 field. The case of 2010
    // starts on 31 December, the last day before the block exists. The last two cases reach the
    // same empty block in different ways: the branch keeps no CIAP, or no asset is in the period.
    const Caso casos[] = {
        {QDate(2019, 12, 1), "S", {}},
        {QDate(2020, 1, 1), "S", {}},
        {QDate(2010, 12, 31), "S", {}},
        {QDate(2026, 3, 1), "N", {QStringLiteral("|G001|1|"), QStringLiteral("|G990|2|")}},
        {QDate(2021, 5, 1), "S", {QStringLiteral("|G001|1|"), QStringLiteral("|G990|2|")}},
    };
    int numero = 0;
    for (const Caso &c : casos) {
        ++numero;
        Executar(QStringLiteral("update FILIAL set GerarCIAPEFD = :G"), {{QStringLiteral("G"), QString::fromUtf8(c.gerar)}});
        // an asset of the month, so that the document is listed in the file whatever its stamp
        Executar(QString::fromUtf8("update BENS set DataEntradaCIAP = :D where NUMBEM = 41"), {{QStringLiteral("D"), QDateTime(c.inicio, QTime(0, 0))}});
        // The other assets are moved to 2030, out of each period, so asset 41 alone decides the
        // block. With :Vazio = 1 it is moved as well, and this must come after the update above,
        // which would otherwise bring it back into the month.
        Executar(QString::fromUtf8("update BENS set DataEntradaCIAP = '2030-01-01 00:00:00' where NUMBEM <> 41 or :Vazio = 1"),
                 {{QStringLiteral("Vazio"), c.inicio == QDate(2021, 5, 1) ? 1 : 0}});
        TOpcoesEFD o = opcoes;
        o.DataIni = c.inicio;
        // The end is counted from the first of the month because inicio can be the 31st: for
        // 2010-12-31 the period is that single day.
        o.DataFim = QDate(c.inicio.year(), c.inicio.month(), 1).addMonths(1).addDays(-1);
        // Earlier apurações are not deleted between cases, so each takes a new number.
        Apuracoes(o, numero);
        const QStringList linhas = Gerar(o);
        const QStringList g = DoBlocoG(linhas);
        // The period has to be tested before esperado, because the case of 2010 has an empty list
        // too and would otherwise be asked for a G130.
        if (c.inicio < QDate(2011, 1, 1)) {
            EXPECT_TRUE(g.isEmpty()) << g.join(u'\n').toStdString();
            EXPECT_TRUE(linhas.filter(QRegularExpression(QStringLiteral("^\\|0(300|305|500|600)\\|"))).isEmpty()) << "nor the assets' records of block 0";
        } else if (!c.esperado.isEmpty()) {
            // G990 counts 2 lines, itself and G001, so the two together are the whole block.
            EXPECT_EQ(g.mid(0, 2), c.esperado) << c.inicio.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(g.filter(QStringLiteral("|G110|")).size(), 0);
        } else {
            const QStringList g130 = g.filter(QStringLiteral("|G130|"));
            ASSERT_EQ(g130.size(), 1) << c.inicio.toString(Qt::ISODate).toStdString();
            // A line has one bar more than it has fields, so |G130|…| with ten bars has nine, the
            // record code included.
            const int campos = int(g130.first().count(u'|')) - 1;
            EXPECT_EQ(campos, c.inicio >= QDate(2020, 1, 1) ? 9 : 8) << g130.first().toStdString();
            EXPECT_TRUE(g130.first().startsWith(QStringLiteral("|G130|1|7|55|1|301|")));
            if (c.inicio.year() == 2019 || c.inicio.year() == 2020) {
                // The part from G001 to G990 is compared, which leaves the other blocks of these
                // two months out of the stored files.
                const QByteArray trecho = TrechoDoArquivo(Ler(o.Arquivo), "G001", "G990");
                // An empty part means that the markers were not found; stopping here gives a
                // clearer failure than a difference against the whole stored text.
                ASSERT_FALSE(trecho.isEmpty());
                CompararComEsperado(trecho, c.inicio.year() == 2019 ? "EFDBlocoGDezembro2019.txt" : "EFDBlocoGJaneiro2020.txt");
            }
        }
    }
}

// The CIAP apuração exists with its totals but has no time of calculation, and that is enough to
// refuse the export. Turning the CIAP off for the branch lifts the refusal while the same row is
// still there.
TEST_F(BlocoGNoArquivo, SemApuracaoCalculadaRecusa)
{
    Apuracoes(opcoes, 1, false);
    const TResultadoEFD r = Executar(opcoes);
    EXPECT_EQ(r.desfecho, TDesfechoEFD::Recusado);
    // The text is taken from the export's own list by position, so inserting a refusal before the
    // fourth one requires a new index here.
    EXPECT_EQ(r.mensagem, RecusasDaGeracao()[3]);
    Executar(QStringLiteral("update FILIAL set GerarCIAPEFD = 'N'"));
    EXPECT_NE(Executar(opcoes).desfecho, TDesfechoEFD::Recusado) << "a branch that keeps no CIAP needs no CIAP apuração";
    const QStringList linhas = LinhasDoArquivo(Ler(opcoes.Arquivo));
    EXPECT_TRUE(linhas.filter(QRegularExpression(QStringLiteral("^\\|0300\\|"))).isEmpty()) << "no assets without the CIAP";
    // The accounts and the cost centre are still described although no asset record refers to
    // them.
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|0500\\|"))).size(), 2) << "their accounts all the same";
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|0600\\|"))).size(), 1);
}

// A file not saved stamps nothing, and the next lists the documents again; once saved, a later
// period leaves them out and the same period lists them again.
TEST_F(BlocoGNoArquivo, CarimboSoDepoisDeGravado)
{
    // Three runs of March and one of April share the same file path and the same stamps, so their
    // order is part of the test.
    Apuracoes(opcoes, 1);
    // an industrial branch's product without NCM: an occurrence, and the operator is asked
    Executar(QStringLiteral("update FILIAL set AtividadeEFD = '0'"));
    Executar(QStringLiteral("update REF set Codipi = null where Numref = 11"));
    // The first run must have an occurrence, otherwise the callback would not be asked and its
    // false would change nothing.
    EXPECT_EQ(Executar(opcoes, false).desfecho, TDesfechoEFD::NaoGerado);
    EXPECT_TRUE(Carimbados(opcoes.DataIni).isEmpty()) << "declined: no stamp";
    // The same data with the opposite answer: the file is written in spite of the occurrence, and
    // the entry of asset 41 is still listed because the declined run left it unstamped.
    EXPECT_EQ(Executar(opcoes, true).desfecho, TDesfechoEFD::GeradoComErros);
    EXPECT_EQ(DoBlocoG(LinhasDoArquivo(Ler(opcoes.Arquivo))).filter(QStringLiteral("|G130|1|7|55|1|301|")).size(), 1);
    EXPECT_EQ(Carimbados(opcoes.DataIni), (QList<qint64>{411, 412}));

    TOpcoesEFD abril = opcoes;
    abril.DataIni = QDate(2026, 4, 1);
    abril.DataFim = QDate(2026, 4, 30);
    // April needs both of its apurações under a new number, since those of March stay in the
    // tables.
    Apuracoes(abril, 2);
    // Moving the date of the last apuração brings the assets into April's block. Without it, the
    // missing document could be explained by missing assets instead of by its stamp.
    Executar(QString::fromUtf8("update BENS set [DataÚltimaApuração] = '2026-04-01 00:00:00'"));
    Executar(abril, true);
    EXPECT_TRUE(DoBlocoG(LinhasDoArquivo(Ler(abril.Arquivo))).filter(QStringLiteral("|G130|1|7|55|1|301|")).isEmpty()) << "presented in March";
    // A stamp equal to the period's own start does not keep a document out, so a file can be
    // generated again with the same content.
    Executar(opcoes, true);
    // Three items: the two of document 301 and the one of the transfer's document.
    EXPECT_EQ(DoBlocoG(LinhasDoArquivo(Ler(opcoes.Arquivo))).filter(QStringLiteral("|G140|")).size(), 3) << "March again: its own stamp";
}

}

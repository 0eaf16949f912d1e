// The DANFE of the NF-e over a real company database: the report datasets hold the invoice
// text's own values, the access key's bar code is read back from the drawn page as Code 128C,
// the free mode's check, the caption of contingency, homologation, the item order and the
// text export against its golden file.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "nfe/impressao/DadosDoDanfse.h"
#include "nfe/impressao/EmailDaNota.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "platform/mail/servidor/MimeReader.h"
#include "platform/mail/servidor/SmtpTestServer.h"
#include "nfe/balcao/MontarEnvioNfeV3.h"
#include "nfe/impressao/ConferenciaDoDanfe.h"
#include "nfe/impressao/Danfe.h"
#include "nfe/servico/ServicoNFe.h"
#include "nfe/support/ServicoNFeFalso.h"
#include "platform/ui/Modal.h"
#include "nfe/xml/ConstrutorNfe.h"
#include "platform/report/Export.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Units.h"
#include "support/ExportacaoDeTexto.h"
#include "EmpresaDasImpressoes.h"
#include "LeituraCode128.h"
#include "tributos/DigitoNFe.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QLineEdit>
#include <QXmlStreamReader>
#include <map>
#include <zint.h>

namespace {

// ---- the data of the print, without database ----

TEST(DadosDoDanfe, ALinhaDeContingenciaSegueOLeiaute)
{
    // The 35 characters are the state (2), the emission type (1), the CNPJ (14), the value in
    // cents padded to 14, two flags and the day in two digits. 1234.50 becomes 00000000123450;
    // ICMS of 222.21 gives flag 1, ST of 0.00 gives flag 2, and day 5 becomes 05.
    const QString dados = nfe::DadosNFeDeContingencia(QStringLiteral("35"), QStringLiteral("2"), QStringLiteral("12345678000191"),
                                                      QStringLiteral("1234.50"), QStringLiteral("222.21"), QStringLiteral("0.00"), 5);
    EXPECT_EQ(dados.size(), 35);
    EXPECT_TRUE(dados.endsWith(QStringLiteral("00000000123450" "1" "2" "05"))) << dados.toStdString();
    EXPECT_TRUE(dados.startsWith(QStringLiteral("352" "12345678000191")));
    // the key's modulo-11 rule over the 35 digits
    EXPECT_EQ(nfe::DigitoDosDadosNFe(QStringLiteral("35250312345678000191550010000001201000010017").left(43)),
              CalculaDigitoNFe(u"3525031234567800019155001000000120100001001"));
    // A text holding a letter has no check digit; -1 tells that apart from the digits 0 to 9.
    EXPECT_EQ(nfe::DigitoDosDadosNFe(QStringLiteral("12a")), -1);
}

TEST(DadosDoDanfe, OTipoDaImpressaoEOsTextosDoFrete)
{
    // The first field says whether the document is a receivable. The invoicing kind changes for
    // receivables alone: a reversed exit is looked at before the CFOP, so the second row gives the
    // complementary note although its CFOP is 5929. Without a reversal, 5929 links the note to a
    // coupon and 5102 leaves the kind as it was.
    struct Caso {
        bool receber;
        const char *tipo;
        bool estornada;
        const char *cfop, *esperado;
    } casos[] = {
        {true, "Simples faturamento", false, "5929", "NF vinculada a ECF"},
        {true, "Simples faturamento", true, "5929", "Nota complementar de valor"},
        {true, "Simples faturamento", false, "5102", "Simples faturamento"},
        {false, "Simples faturamento", false, "5929", "Simples faturamento"},
        {true, "Venda", false, "5929", "Venda"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(nfe::TipoParaImpressao(c.receber, QString::fromUtf8(c.tipo), c.estornada, QString::fromUtf8(c.cfop)),
                  QString::fromUtf8(c.esperado))
            << c.tipo << " " << c.cfop;
    // The same freight code has a different text in each layout version: code 3 is the sender's
    // own transport in V3 and "no freight charged" in V2.
    const std::pair<const char *, const char *> v3[] = {
        {"0", "Contratação por conta do Remetente (CIF)"}, {"1", "Contratação por conta do Destinatário (FOB)"},
        {"2", "Contratação por conta de Terceiros"},       {"3", "Transporte Próprio por conta do Remetente"},
        {"4", "Transporte Próprio por conta do Destinatário"}, {"9", "Sem Ocorrência de Transporte"}};
    // Codes 4 and 9 exist in the V3 list but not here, so V2 answers them with an empty text and
    // not with the V3 one.
    const std::pair<const char *, const char *> v2[] = {
        {"0", "Por conta do emitente"}, {"1", "Por conta do destinatário/remetente"}, {"2", "Por conta de terceiros"},
        {"3", "Sem cobrança de frete"}, {"4", ""}, {"9", ""}};
    for (const auto &[m, t] : v3)
        EXPECT_EQ(nfe::DescricaoModFrete(nfe::VersaoDoDanfe::V3, QString::fromLatin1(m)), QString::fromUtf8(t));
    for (const auto &[m, t] : v2)
        EXPECT_EQ(nfe::DescricaoModFrete(nfe::VersaoDoDanfe::V2, QString::fromLatin1(m)), QString::fromUtf8(t));
    // The count pins the list of differences between the two versions, so a new difference has to
    // be entered here knowingly.
    EXPECT_EQ(nfe::DiferencasV2V3().size(), 6u);
    EXPECT_EQ(nfe::ChaveFormatada(QStringLiteral("35250312345678000191550010000001201000010017")),
              QStringLiteral("35.25.03.12.34.567.800/0191-55-001.000.000-120-100.001.001-7"));
}

TEST(DadosDoDanfe, AsColunasDaVersaoAnteriorSaoAsDaAtualMenosAsNovas)
{
    // Reduces a column table to its names, in table order, so that the versions can be compared by
    // name alone.
    auto nomes = [](const std::vector<nfe::ColunaDoDanfe> &c) {
        QStringList l;
        for (const auto &x : c)
            l << QString::fromUtf8(x.Nome);
        return l;
    };
    const QStringList v3 = nomes(nfe::ColunasDoMovimento(nfe::VersaoDoDanfe::V3)), v2 = nomes(nfe::ColunasDoMovimento(nfe::VersaoDoDanfe::V2));
    // These header columns must be present in V3 and absent from V2; checking both sides catches a
    // column put in the wrong table as well as one that was dropped.
    for (const char *c : {"indFinal", "Lacre", "vFCP"}) {
        EXPECT_TRUE(v3.contains(QString::fromLatin1(c))) << c;
        EXPECT_FALSE(v2.contains(QString::fromLatin1(c))) << c;
    }
    const QStringList i2 = nomes(nfe::ColunasDosItens(nfe::VersaoDoDanfe::V2));
    EXPECT_FALSE(i2.contains(QStringLiteral("CEST")));
    EXPECT_FALSE(i2.contains(QStringLiteral("vICMSUFDest")));
    EXPECT_TRUE(nomes(nfe::ColunasDosItens(nfe::VersaoDoDanfe::V3)).contains(QStringLiteral("CEST")));
    // A text that is not well-formed XML is refused with an exception instead of giving an empty
    // note.
    EXPECT_THROW(nfe::LerNotaParaDanfe("<NFe><x>"), std::runtime_error);
    // This one is well formed, but its root is not the note's, and it is refused in the same way.
    EXPECT_THROW(nfe::LerNotaParaDanfe("<outro/>"), std::runtime_error);
}

// ---- over a company database ----

class Danfe : public EmpresaDasImpressoes {
protected:
    // Builds the data the tests below share: note 1001 with its record 501 and stored text, note
    // 1002 with record 502 in status 110 and no text, and note 1003 without a record but marked as
    // coming from a reversed exit. Tests that need another state change these rows themselves.
    void SetUp() override
    {
        // The call names ModuloConectado, so a SetUp declared in EmpresaDasImpressoes in between
        // would not run from here.
        ModuloConectado::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so this
        // one has to stop by itself before it uses ModuloDados.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The state SP is deleted before it is inserted, so a row already there cannot collide.
        // Number 10 is the customer and number 15 the carrier named by note 1001.
        Geral({
            "delete from Estados where Estado in ('SP')",
            "insert into Estados (Estado, Nome) values ('SP', 'São Paulo')",
            "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3550308, 'São Paulo', 'SP')",
            "insert into \"País\" (\"Código\", Nome) values (1058, 'Brasil')",
            "insert into CODFIS (CODFIS, DESCCOD) values ('5102', 'Venda de mercadoria adquirida de terceiros'), "
            "('5929', 'Lançamento relativo a cupom fiscal')",
            "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')",
            "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, CEP, PAIS, TELEFONE, EMAIL) values "
            "(10, 'Silva & Filhos Ltda', '11222333000181', '110042490114', 'Avenida Paulista', '1000', 'Conjunto 12', 'Bela Vista', 'São Paulo', 'SP', '01310100', 'Brasil', '1130000000', 'compras@silvaefilhos.com.br'), "
            "(15, 'Transportes Rápidos Ltda', '11222333000181', '110042490114', 'Rua do Porto', '55', 'Galpão 2', null, 'São Paulo', 'SP', null, 'Brasil', null, null)",
        });
        // The issuer's CNPJ is stored in two parts, root 12345678 and establishment 000191, and
        // the expected texts use the joined 12345678000191. Note 1001 adds up to 1 x 1000 + 2.5 x
        // 93.80 = 1234.50, which its two instalments split into 600, kept on the document itself,
        // and 634.50 in DOCRECVC.
        Empresa({
            "delete from FILIAL",
            "insert into FILIAL (FILIAL, DESCFIL, ESTAB, RaizCNPJ, INCEST, \"InscriçãoMunicipal\", CNAE, ENDERECO, NUMERO, COMPLEMENT, BAIRRO, CEP, "
            "CIDADE, ESTADO, TELEFONE, AmbienteNFe20, AmbienteNFCe, \"TipoImpressãoDANFE\", OptanteSimplesNacional) values "
            "('01', 'Tessela Comércio Ltda', '000191', '12345678', '110042490115', '12345', '4789099', 'Rua Augusta', '1500', 'Sala 3', "
            "'Consolação', '01304001', 'São Paulo', 'SP', '1132100000', '1', '1', '1', 'N')",
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01')",
            "insert into CLIENTE (CLIENTE, CONTICMS) values (10, 'S')",
            "insert into REF (Numref, Ident, Unidade, Codipi, Origem, EnquadramentoIPI, \"CST_IPISaída\", \"CST_IPIEntrada\") values "
            "(1, 'Trava de aço', 'UN', '73181500', '0', '999', '53', '03'), (2, 'Porca sextavada', 'UN', '73181600', '0', '999', '50', '00')",
            "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, StatusSEFAZ, Protocolo, \"Contigência\") values (501, '5', '150', '135250000012345', 'N')",
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, DATSAI, OBSERVACAO, ComplementoCodobs, FRETE, "
            "ALIQICMS, indFinal, IndPres, TRANSPORTE, RESPFRETE, PLACA, UFPLACA, QTDETRP, ESPECIE, MARCA, PESOLIQ, PESOBRT, ID_DADOSNFE20, "
            "VALOR, DATAVENC) values "
            "(1001, 'Venda', '001', '01', '5102', 'NFE', '1', 120, 10, '2025-03-05 14:07:09', '2025-03-05 15:30:00', 'Entregar na doca 2', 'Entregar na doca 2', 0, "
            "18, '0', '1', 15, '1', 'ABC1D23', 'SP', 2, 'CAIXA', 'TESSELA', 10.5, 11.25, 501, 600, '2025-04-05')",
            "insert into DOCRECVC (NUMINT, DATAVENC, VALOR) values (1001, '2025-05-05', 634.5)",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CST_PIS, BasePIS, \"AlíquotaPIS\", PIS, "
            "CST_COFINS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS, Componente) values "
            "(5, 1001, 1, 1, 1000, '00', 18, 1000, 180, '01', 1000, 1.65, 16.5, '01', 1000, 7.6, 76, 'N'), "
            "(7, 1001, 2, 2.5, 93.8, '00', 12, 93.8, 11.26, '01', 234.5, 1.65, 3.87, '01', 234.5, 7.6, 17.82, null)",
            "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, StatusSEFAZ) values (502, '5', '110')",
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, ID_DADOSNFE20, DocSaidaEstornado) values "
            "(1002, 'Simples faturamento', '001', '01', '5929', 'NFE', '1', 121, 10, '2025-03-06 10:00:00', 502, null), "
            "(1003, 'Simples faturamento', '001', '01', '5929', 'NFE', '1', 122, 10, '2025-03-06 10:00:00', null, 1001)",
        });
        // Comes last because the builder reads the rows inserted above; a test that changes them
        // later has to call it again for the stored text to follow.
        GuardarTexto(1001, 501);
    }
    // The builder's text kept in the record, as the generation keeps it.
    QByteArray GuardarTexto(qint64 numint, qint64 registro, nfe::TabelaDoDocumento tabela = nfe::TabelaDoDocumento::DOCREC,
                            const QString &tipo = QStringLiteral("Venda"))
    {
        nfe::PedidoDeXmlNfe p;
        p.Conexao = &ModuloDados->EmpresaAdm;
        p.Tabela = tabela;
        p.Numint = numint;
        p.Tipo = tipo;
        p.Serie = QStringLiteral("1");
        // A fixed offset of three hours behind UTC keeps the dates in the text, and so the golden
        // files, the same whatever the time zone of the machine.
        p.Fuso = QTimeZone(-3 * 3600);
        const auto r = nfe::MontarXmlNfe(p);
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one.
        EXPECT_TRUE(r.Ok()) << r.Recusa.toStdString();
        db::Dataset d(QStringLiteral("gravar"));
        d.setConnection(&ModuloDados->Empresa);
        // The text and the key go in as parameters, so quotes and ampersands in the XML need no
        // escaping for SQL.
        d.setSql(QStringLiteral("update LoteEnvioNFE set XML_Envio = :X, Chave = :C where ID_DadosNFE = :I"));
        d.paramByName(QStringLiteral("X")).setValue(QString::fromUtf8(r.Xml));
        d.paramByName(QStringLiteral("C")).setValue(r.Chave);
        d.paramByName(QStringLiteral("I")).setValue(registro);
        d.execSQL();
        // xml and chave hold the text built last. A test that stores a second document through
        // this method compares with that one from then on.
        xml = r.Xml;
        chave = r.Chave;
        return r.Xml;
    }
    // The elements of the text by path ("ide/nNF", "det[2]/prod/xProd"), as they stand.
    QString Elemento(const QString &caminho) const
    {
        // The reader walks the text from the start on each call and keeps the open elements on a
        // stack, so the path is known at every start tag.
        QXmlStreamReader r(xml);
        QStringList pilha;
        // Items are counted per parent path, starting from 1, which turns the second det below
        // infNFe into det[2]; other repeated elements get no index and the first match wins.
        std::map<QString, int> contagem;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                QString nome = r.name().toString();
                const QString pai = pilha.join(u'/');
                if (nome == u"det")
                    nome += QStringLiteral("[%1]").arg(++contagem[pai + QStringLiteral("/det")]);
                pilha << nome;
                // The two outer levels are dropped, so NFe/infNFe/ide/nNF is looked up as ide/nNF.
                // For the two outer elements themselves the remaining path is empty.
                const QString atual = pilha.mid(2).join(u'/'); // below NFe/infNFe
                if (atual == caminho)
                    return r.readElementText();
            } else if (r.isEndElement()) {
                // Pops on each end tag to match the push above; readElementText consumes the end
                // tag of the element found, which does no harm because the method returns there.
                pilha.removeLast();
            }
        }
        // A marker instead of an empty text: a path that does not exist then differs from an empty
        // column, and the comparison fails instead of passing unnoticed.
        return QStringLiteral("<ausente>");
    }
    // Drops the trailing zeros, so that the text's 1234.50 and a numeric column's 1234.5 compare
    // as equal.
    static QString Natural(const QString &texto) { return nfe::Decimal::DeTexto(texto).TextoNatural(); }

    // The text of the note last built, which Elemento reads; the database holds the same text in
    // the record it was stored in.
    QByteArray xml;
    // The 44-digit key of that same text, used for the record, the bar code and the file names.
    QString chave;
};

TEST_F(Danfe, OsConjuntosTrazemOsValoresDoTextoDaNota)
{
    TDanfeV3Visualizacao tela;
    tela.CarregarNota(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
    ASSERT_EQ(tela.Movimento.recordCount(), 1);
    // Pairs a dataset column with the element it must come from; numero marks the amounts, which
    // are compared in natural form because the text has fixed decimals.
    struct Coluna {
        const char *coluna, *elemento;
        bool numero;
    };
    // "Total Produtos" and vProd come from the same element, so the two columns must agree.
    const Coluna movimento[] = {
        {"nNF", "ide/nNF", false},          {"serie", "ide/serie", false},        {"natOp", "ide/natOp", false},
        {"tpNF", "ide/tpNF", false},        {"CNPJ", "emit/CNPJ", false},         {"xNome", "emit/xNome", false},
        {"IE", "emit/IE", false},           {"CNPJDest", "dest/CNPJ", false},     {"xNomedest", "dest/xNome", false},
        {"xLgrdest", "dest/enderDest/xLgr", false}, {"IEdest", "dest/IE", false}, {"vBC", "total/ICMSTot/vBC", true},
        {"vICMS", "total/ICMSTot/vICMS", true}, {"vProd", "total/ICMSTot/vProd", true}, {"vIPI", "total/ICMSTot/vIPI", true},
        {"vPIS", "total/ICMSTot/vPIS", true}, {"vCOFINS", "total/ICMSTot/vCOFINS", true}, {"vNF", "total/ICMSTot/vNF", true},
        {"Total Produtos", "total/ICMSTot/vProd", true}, {"modFrete", "transp/modFrete", false},
        {"xNomeTransp", "transp/transporta/xNome", false}, {"xEnder", "transp/transporta/xEnder", false},
        {"placa", "transp/veicTransp/placa", false}, {"qVol", "transp/vol/qVol", true}, {"pesoB", "transp/vol/pesoB", true},
        {"infCpl", "infAdic/infCpl", false},
    };
    // The expectation is read from the stored text and not written out here, so the test stays
    // valid when the data of SetUp change.
    for (const Coluna &c : movimento) {
        const QString e = Elemento(QString::fromLatin1(c.elemento));
        EXPECT_EQ(Texto(tela.Movimento, c.coluna), c.numero ? Natural(e) : e) << c.coluna;
    }
    // The dataset splits the key into its body and its check digit; joined again they must give
    // the full key.
    EXPECT_EQ(Texto(tela.Movimento, "Chave") + Texto(tela.Movimento, "cDV"), chave);
    EXPECT_EQ(Texto(tela.Movimento, "DescricaoModFrete"), QString::fromUtf8("Contratação por conta do Destinatário (FOB)"));
    EXPECT_EQ(Texto(tela.Movimento, "Protocolo"), QStringLiteral("135250000012345"));
    EXPECT_EQ(Texto(tela.Movimento, "Movimento"), QString::fromUtf8("Saída"));
    // 1,234.50 with ICMS and without ST, issued on the 5th
    const QString dados = Texto(tela.Movimento, "DadosNFe");
    // Position 34 of the key is the emission type, after state (2), year and month (4), CNPJ (14),
    // model (2), series (3) and number (9). Taking it from the key keeps this check in step with
    // the text.
    EXPECT_EQ(dados, QStringLiteral("35") + chave.mid(34, 1) + QStringLiteral("12345678000191" "00000000123450" "1" "2" "05"));
    EXPECT_EQ(Texto(tela.Movimento, "DVDadosNFe"), QString::number(nfe::DigitoDosDadosNFe(dados)));

    // the items in key order, each column the item's element
    ASSERT_EQ(tela.Itens.recordCount(), 2);
    // The paths are relative to one det. Both items have ICMS situation 00 and PIS and COFINS
    // situation 01, so the same groups, ICMS00, PISAliq and COFINSAliq, serve for the two.
    const Coluna itens[] = {
        {"cProd", "prod/cProd", false},     {"xProd", "prod/xProd", false},   {"NCM", "prod/NCM", false},
        {"CFOP", "prod/CFOP", false},       {"qCom", "prod/qCom", true},      {"vUnCom", "prod/vUnCom", true},
        {"vProd", "prod/vProd", true},      {"CST", "imposto/ICMS/ICMS00/CST", false},
        {"vBC", "imposto/ICMS/ICMS00/vBC", true}, {"pICMS", "imposto/ICMS/ICMS00/pICMS", true},
        {"vICMS", "imposto/ICMS/ICMS00/vICMS", true}, {"CSTPIS", "imposto/PIS/PISAliq/CST", false},
        {"pPIS", "imposto/PIS/PISAliq/pPIS", true}, {"vPIS", "imposto/PIS/PISAliq/vPIS", true},
        {"CSTCOFINS", "imposto/COFINS/COFINSAliq/CST", false}, {"pCOFINS", "imposto/COFINS/COFINSAliq/pCOFINS", true},
        {"vCOFINS", "imposto/COFINS/COFINSAliq/vCOFINS", true},
    };
    int n = 0;
    // The counter follows the dataset's rows, so the first row is held against det[1] and the
    // second against det[2]; a dataset in another order fails here.
    for (tela.Itens.first(); !tela.Itens.eof(); tela.Itens.next()) {
        ++n;
        for (const Coluna &c : itens) {
            const QString e = Elemento(QStringLiteral("det[%1]/").arg(n) + QString::fromLatin1(c.elemento));
            EXPECT_EQ(Texto(tela.Itens, c.coluna), c.numero ? Natural(e) : e) << n << " " << c.coluna;
        }
    }
    // the IPI's situation is the text's, whatever the item's own IPI columns say
    tela.Itens.first();
    EXPECT_EQ(Texto(tela.Itens, "CSTIPI"), Elemento(QStringLiteral("det[1]/imposto/IPI/IPINT/CST")));

    // the instalments of the document, in due order
    for (db::Dataset *d : tela.DataSets())
        d->open();
    QStringList vencimentos;
    // Expected are the document's own due date with 600 and the DOCRECVC row with 634.5, so the
    // set has to join two tables before it is sorted.
    for (tela.Vencimentos.first(); !tela.Vencimentos.eof(); tela.Vencimentos.next())
        vencimentos << tela.Vencimentos.fieldByName(QStringLiteral("Datavenc")).asDateTime().date().toString(Qt::ISODate) + u' '
                           + nfe::Decimal::DeDouble(tela.Vencimentos.fieldByName(QStringLiteral("Valor")).asFloat()).TextoNatural();
    EXPECT_EQ(vencimentos, (QStringList{QStringLiteral("2025-04-05 600"), QStringLiteral("2025-05-05 634.5")}));
    // the component of a composed product is no item of the text, but the print lists it
    EXPECT_EQ(tela.Componentes.recordCount(), 0);
    // The new row has Componente 'S'. The two items of SetUp have 'N' and null, and both of those
    // count as ordinary items.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, Componente) values (8, 1001, 2, 4, 1, 'S')"));
    // The note is loaded again to see the new row. The stored text was not rebuilt, which is why
    // the item count below stays at 2 while the component list grows to 1.
    tela.CarregarNota(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
    tela.Componentes.open();
    ASSERT_EQ(tela.Componentes.recordCount(), 1);
    EXPECT_EQ(tela.Componentes.fieldByName(QStringLiteral("ident")).asString(), QStringLiteral("Porca sextavada"));
    EXPECT_EQ(tela.Itens.recordCount(), 2);
}

TEST_F(Danfe, AVersaoAnteriorTemOsTextosDoFreteEAsColunasDoSeuLeiaute)
{
    TDanfeV2 janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("DanfeV2"));
    // The older window has no check box for the order, so its pointer is null and code shared by
    // both windows must test it before use.
    EXPECT_FALSE(janela.cbxOrdemAlfabetica);
    TDanfeV2Visualizacao tela;
    tela.CarregarNota(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
    ASSERT_EQ(tela.Movimento.recordCount(), 1);
    // Note 1001 has freight code 1, and this is V2's wording for it; the V3 window shows another
    // text for the same note.
    EXPECT_EQ(tela.Movimento.fieldByName(QStringLiteral("DescricaoModFrete")).asString(), QString::fromUtf8("Por conta do destinatário/remetente"));
    // findField answers null for a column the set does not have, which suits a check for absence.
    EXPECT_FALSE(tela.Movimento.findField(QStringLiteral("indFinal")));
    EXPECT_FALSE(tela.Itens.findField(QStringLiteral("CEST")));
    EXPECT_EQ(tela.Itens.fieldByName(QStringLiteral("xProd")).asString(), QString::fromUtf8("Trava de aço"));
    // 1 x 1000 + 2.5 x 93.80 = 1234.50, a value a double holds exactly, so a plain comparison is
    // enough.
    EXPECT_EQ(tela.Movimento.fieldByName(QStringLiteral("vNF")).asFloat(), 1234.5);
}

TEST_F(Danfe, AOrdemAlfabeticaEPeloXProdEAOutraPelaChaveDoItem)
{
    TDanfeV3Visualizacao tela;
    // Reads the product names in the order the dataset gives them, going back to the first row
    // each time so that it can be used after every load.
    auto ordem = [&] {
        QStringList l;
        for (tela.Itens.first(); !tela.Itens.eof(); tela.Itens.next())
            l << tela.Itens.fieldByName(QStringLiteral("xProd")).asString();
        return l;
    };
    tela.CarregarNota(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
    // By item key the steel lock (item 5) precedes the nut (item 7); by name P sorts before T, so
    // the two orders are opposites and cannot be mistaken for each other.
    EXPECT_EQ(ordem(), (QStringList{QString::fromUtf8("Trava de aço"), QStringLiteral("Porca sextavada")}));
    tela.CarregarNota(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), true);
    EXPECT_EQ(ordem(), (QStringList{QStringLiteral("Porca sextavada"), QString::fromUtf8("Trava de aço")}));
    // the choice is the window's, kept between openings
    {
        TDanfeV3 janela;
        EXPECT_FALSE(janela.cbxOrdemAlfabetica->isChecked());
        janela.cbxOrdemAlfabetica->setChecked(true);
        // The choice is saved by this explicit call; the window is then destroyed at the end of
        // the block, so the next one can have it from the stored memory alone.
        janela.GravarMemorias();
    }
    TDanfeV3 outra;
    EXPECT_TRUE(outra.cbxOrdemAlfabetica->isChecked());
    // Puts the stored choice back to unchecked, so that a window opened later does not start in
    // alphabetical order.
    outra.cbxOrdemAlfabetica->setChecked(false);
    outra.GravarMemorias();
}

// The document's provision entry, and the product variant (REFESP) each item names, follow
// the item it stands on whatever order the items print in.
TEST_F(Danfe, OContabilEAEspecificacaoDoItemAtual)
{
    // Entry 40 is the one that must print. Entry 41 has the same document but is a settlement, and
    // entry 42 has the same number under ChaveDocpag, so a filter on the number alone would mix
    // the three.
    Empresa({
        "insert into REFESP (NUMESP, NUMREF, CLIENTE) values (3, 2, 10)",
        "update DOCRECIT set NUMESP = 3 where ID_ITEM = 7",
        "insert into LCBA2Hdr (NUMLCT, Data, Filial, Tipo, ChaveDocrec) values (40, '2025-03-05', '01', 'Provisão', 1001)",
        "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR) values (40, '1.1.2', 'D', 1234.5), (40, '3.1.1', 'C', 1234.5)",
        // a settlement of the same document and the provision of a payable of the same number
        "insert into LCBA2Hdr (NUMLCT, Data, Filial, Tipo, ChaveDocrec) values (41, '2025-04-05', '01', 'Quitação', 1001)",
        "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR) values (41, '1.1.1', 'D', 600)",
        "insert into LCBA2Hdr (NUMLCT, Data, Filial, Tipo, ChaveDocpag) values (42, '2025-03-01', '01', 'Provisão', 1001)",
        "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR) values (42, '2.1.1', 'C', 75)",
    });
    TDanfeV3Visualizacao tela;
    // The alphabetical order is asked for on purpose: item 7 then stands first, so a detail set
    // tied to the key order would show the wrong variant.
    tela.CarregarNota(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), true);
    for (db::Dataset *d : tela.DataSets())
        d->open();
    QStringList linhas;
    // The rows are joined into one text each, so a wrong entry, account or side shows up in a
    // single comparison.
    for (tela.Contabil.first(); !tela.Contabil.eof(); tela.Contabil.next())
        linhas << Texto(tela.Contabil, "NUMLCT") + u' ' + Texto(tela.Contabil, "A02_CODCTA") + u' ' + Texto(tela.Contabil, "A02_D_C");
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("40 1.1.2 D"), QStringLiteral("40 3.1.1 C")}));
    // alphabetical: the nut (item 7, variant 3) first
    tela.Itens.first();
    ASSERT_EQ(Texto(tela.Itens, "xProd"), QStringLiteral("Porca sextavada"));
    EXPECT_EQ(Texto(tela.Itens, "NUMESP"), QStringLiteral("3"));
    // The detail set is not reopened here; moving the item cursor has to be enough to make it show
    // the variant of the current item.
    ASSERT_EQ(tela.Especificacao.recordCount(), 1);
    EXPECT_EQ(Texto(tela.Especificacao, "NUMREF"), QStringLiteral("2"));
    // Item 5 names no variant, so the detail set must become empty and not keep the row of the
    // item before it.
    tela.Itens.next();
    EXPECT_EQ(Texto(tela.Itens, "NUMESP"), QString());
    EXPECT_EQ(tela.Especificacao.recordCount(), 0);

    // a payable document's own provision, not the receivable's of the same number
    TDanfeV3Visualizacao pagar;
    // The same number 1001 is loaded as a payable. Entry 42 is tied to it by ChaveDocpag, and the
    // provision of the receivable, entry 40, must stay out.
    pagar.CarregarNota(1001, QStringLiteral("DOCPAG"), QStringLiteral("Entrada"), false);
    pagar.Contabil.open();
    ASSERT_EQ(pagar.Contabil.recordCount(), 1);
    EXPECT_EQ(Texto(pagar.Contabil, "NUMLCT"), QStringLiteral("42"));
}

TEST_F(Danfe, OModoLivreImprimeANotaAutorizadaTambemCom150)
{
    // The two statuses are written to record 501 before the window is used; null leaves the
    // records as SetUp made them, as for note 1002 with its status 110.
    struct Caso {
        qint64 numint;
        const char *interno, *sefaz;
        bool recusa;
        const char *tipo;
    } casos[] = {
        {1001, "5", "150", false, "Venda"},
        {1001, "5", "100", false, "Venda"},
        {1001, "4", "100", true, "Venda"},
        {1001, "5", "110", true, "Venda"},
        {9999, "5", "100", true, ""},
        {1002, nullptr, nullptr, true, "NF vinculada a ECF"},
    };
    // Printing needs internal status 5 together with 100 or 150 from the tax authority. 4 with 100
    // fails on the first, 5 with 110 on the second, and 9999 has no document at all.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numint);
        if (c.interno)
            ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '%1', StatusSEFAZ = '%2' where ID_DadosNFE = 501")
                                             .arg(QString::fromLatin1(c.interno), QString::fromLatin1(c.sefaz)));
        // A new window for each case, so the document kind found by the case before cannot be left
        // over in TipoDoDocumento.
        TDanfeV3 janela;
        janela.edtNumint->setText(QString::number(c.numint));
        if (c.recusa) {
            try {
                janela.PrepararTelaDeVisualizacao();
                ADD_FAILURE() << "sem recusa";
            } catch (const EErro &e) {
                // The refusals share one message, so an unknown number is answered in the same way
                // as a note that is not authorised.
                EXPECT_EQ(QString::fromUtf8(e.what()), nfe::MensagemDeNotaNaoAutorizada());
            }
        } else {
            EXPECT_NO_THROW(janela.PrepararTelaDeVisualizacao());
        }
        // Checked after refusals too: the kind is settled before the status is refused, so note
        // 1002 has its coupon text although it may not print, while the unknown 9999 leaves it
        // empty.
        EXPECT_EQ(janela.TipoDoDocumento, QString::fromUtf8(c.tipo));
    }
    // a reversed exit makes an invoicing a complementary note of value
    TDanfeV3 estornada;
    estornada.edtNumint->setText(QStringLiteral("1003"));
    // Note 1003 has no record and is refused, but its link to the reversed 1001 has already
    // decided the kind, in spite of its CFOP 5929.
    EXPECT_THROW(estornada.PrepararTelaDeVisualizacao(), EErro);
    EXPECT_EQ(estornada.TipoDoDocumento, QStringLiteral("Nota complementar de valor"));
}

TEST_F(Danfe, OFaturamentoVinculadoAoCupomImprimeAsReferenciasDosCupons)
{
    Empresa({"insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS) values (60, 1002, 2, 1, 50, '41', '07', '07')",
             "insert into CupomFiscalRefREC (NUMINT, \"Número\", ECF_CX, CodDocFiscal) values (1002, 4711, 3, '2D'), (1002, 4712, null, '2D')"});
    // a record without its text: the print reads the builder's text of the document as the kind decides it
    TDanfeV3 janela;
    janela.edtNumint->setText(QStringLiteral("1002"));
    // Record 502 starts with status 110, which the window refuses. With 100 it passes, although
    // the record still has no stored text.
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusSEFAZ = '100' where ID_DadosNFE = 502"));
    janela.PrepararTelaDeVisualizacao();
    // An ASSERT because the kind is handed to CarregarNota below: the coupon references come from
    // a text built for this kind, and another kind would make the later check meaningless.
    ASSERT_EQ(janela.TipoDoDocumento, QStringLiteral("NF vinculada a ECF"));
    TDanfeV3Visualizacao tela;
    tela.CarregarNota(1002, QStringLiteral("DOCREC"), janela.TipoDoDocumento, false);
    QStringList cupons;
    for (tela.NFref.first(); !tela.NFref.eof(); tela.NFref.next())
        cupons << tela.NFref.fieldByName(QStringLiteral("mod")).asString() + u' ' + tela.NFref.fieldByName(QStringLiteral("nECF")).asString() + u' '
                      + tela.NFref.fieldByName(QStringLiteral("nCOO")).asString();
    // The second coupon has a null ECF_CX and is printed as register 1, while the first keeps its
    // 3.
    EXPECT_EQ(cupons, (QStringList{QStringLiteral("2D 3 4711"), QStringLiteral("2D 1 4712")}));
}

TEST_F(Danfe, AContingenciaMudaALegendaEAHomologacaoONomeDoDestinatario)
{
    // "2" and "9" are contingency emission types and change the window's title; "N" stands for a
    // note outside contingency and leaves it.
    for (const char *c : {"2", "9", "N"}) {
        TDanfeV3 janela;
        janela.Predefinir(1001, QStringLiteral("DOCREC"), QString::fromLatin1(c), QStringLiteral("Venda"));
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf8(qstrcmp(c, "N") == 0 ? "DanfeV3" : "DANFE Contigência")) << c;
        // A note handed over by the caller is fixed: the number field is closed, so the operator
        // cannot move to another document.
        EXPECT_FALSE(janela.edtNumint->isEnabled());
    }
    // The environment is a setting of the branch, but the print reads the stored text, so the text
    // has to be built again for the change to show.
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set AmbienteNFe20 = '2'"));
    GuardarTexto(1001, 501);
    TDanfeV3Visualizacao tela;
    tela.CarregarNota(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
    // In the test environment the recipient's name is replaced by this fixed sentence, and the
    // customer's own name from CADASTRO must not appear in the column.
    EXPECT_EQ(tela.Movimento.fieldByName(QStringLiteral("xNomedest")).asString(),
              QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(tela.Movimento.fieldByName(QStringLiteral("tpAmb")).asString(), QStringLiteral("2"));
}

TEST_F(Danfe, OCodigoDeBarrasDaChaveELidoDaPaginaDesenhadaComoCode128C)
{
    TDanfeV3Visualizacao tela;
    tela.CarregarNota(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
    // The sets have to be open before Preparar, which lays out the pages from their rows.
    for (db::Dataset *d : tela.DataSets())
        d->open();
    ASSERT_TRUE(tela.Preparar());
    const report::PreparedReport &paginas = tela.Preparado();
    ASSERT_GE(paginas.pageCount(), 1);
    const report::PreparedPage &pagina = paginas.pages.front();
    const report::PreparedItem *codigo = nullptr;
    // Picks the bar code by its kind and not by its name, so the check does not depend on how the
    // layout calls it.
    for (const report::PreparedItem &i : pagina.items)
        if (i.kind == report::PreparedItem::Kind::BarCode)
            codigo = &i;
    ASSERT_TRUE(codigo);
    // At 600 dots per inch a narrow bar is several pixels wide, which leaves room for the rounding
    // of its edges.
    constexpr double dpi = 600;
    const QImage imagem = report::renderPage(pagina, dpi);
    // Item rectangles are in report units; this factor turns them into pixels of the image drawn
    // above.
    const double escala = dpi / report::kUnitsPerInch;
    // One horizontal line through the middle of the symbol is enough to read a linear code, and it
    // stays clear of the upper and lower edges.
    const int y = int((codigo->rect.center().y()) * escala);
    // Two extra pixels on each side make the reading start and end on white, so the first and the
    // last bar have an edge to be measured from.
    const LidoDoCodigo lido = LerCode128(imagem, y, int(codigo->rect.left() * escala) - 2, int(codigo->rect.right() * escala) + 2);
    EXPECT_EQ(lido.inicio, 105); // Start C
    // Code set C packs two digits into one symbol, so the 44 digits of the key take 22 symbols;
    // reading the same digits back proves the drawing and not just the data given to it.
    EXPECT_EQ(lido.digitos, chave);
}

TEST_F(Danfe, AExportacaoEmTextoEAEsperada)
{
    TDanfeV3 janela;
    janela.Predefinir(1001, QStringLiteral("DOCREC"), QStringLiteral("N"), QStringLiteral("Venda"));
    // The box starts from the stored memory, so it is set explicitly; the golden file has the
    // items by key.
    janela.cbxOrdemAlfabetica->setChecked(false);
    // The caller owns the view that Visualizar returns. A null result means the window refused,
    // and the messages shown to the user then explain the failure.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    const QByteArray texto = CompararExportacao(tela->Preparado(), QStringLiteral("nfe/impressao/golden/danfe-v3.txt"));
    // The ampersand is escaped in the XML, so this also shows that the printed name went through
    // the parser and was not copied raw.
    EXPECT_TRUE(texto.contains("Silva & Filhos Ltda"));

    // the PDF's text read back
    const QString lido = TextoDoPdf(tela->Preparado());
    for (const char *t : {"Silva & Filhos Ltda", "35.25.03.12.34.567.800/0191-55-001.000.000-120-100.001.001-7", "Trava de aço", "1.234,50",
                          "Contratação por conta do Destinatário (FOB)"})
        EXPECT_TRUE(lido.contains(QString::fromUtf8(t))) << t;
}

TEST_F(Danfe, OBotaoDoBalcaoAbreAJanelaPredefinidaParaANotaDaLista)
{
    // The desk talks to the tax service through this factory; the fake keeps the test off the
    // network.
    nfe::DefinirFabricaDeServicoNFe([] { return std::make_unique<testsupport::ServicoNFeFalso>(); });
    LinhaDosParametros(QStringLiteral("PARFN"));
    {
        // The inner block destroys the desk before the factory is cleared at the end, so no window
        // outlives the service it was given.
        nfe::TMontarEnvioNfeV3 balcao(nullptr, false);
        balcao.edtDe->setDate(QDate(2025, 3, 1));
        balcao.edtAte->setDate(QDate(2025, 3, 31));
        balcao.edtFilial->setText(QStringLiteral("01"));
        // Setting the text does not move the focus, so the handler that runs on leaving the field
        // is called directly to load the list.
        balcao.edtFilialExit();
        // The button works on the current row of the list, so the cursor must stand on note 1001
        // before the click.
        ASSERT_TRUE(balcao.qryPesquisa.locate(QStringLiteral("NUMINT"), 1001));
        QString titulo, numero;
        // Starts as true, the opposite of what is expected, so the check below fails if no window
        // was opened.
        bool numeroLivre = true;
        QString classe;
        // The runner takes the place of the modal loop: the window is handed to this function
        // instead of waiting for a user. The values are copied out because the window may be gone
        // by the time they are checked.
        ui::ScopedModalRunner executar([&](QWidget *w) {
            auto *janela = qobject_cast<TDanfe *>(w);
            EXPECT_TRUE(janela);
            classe = QString::fromLatin1(w->metaObject()->className());
            // The cast is tested again because EXPECT does not stop the function, and a window of
            // another class would otherwise be used through a null pointer.
            if (janela) {
                titulo = janela->windowTitle();
                numero = janela->edtNumint->text();
                numeroLivre = janela->edtNumint->isEnabled();
            }
            return 0;
        });
        // A disabled button ignores click(), so it is enabled here, apart from the rules the desk
        // has for enabling it.
        balcao.btnDanfe->setEnabled(true);
        balcao.btnDanfe->click();
        EXPECT_EQ(numero, QStringLiteral("1001"));
        EXPECT_FALSE(numeroLivre);
        EXPECT_EQ(titulo, QStringLiteral("DanfeV3"));
        EXPECT_EQ(classe, QStringLiteral("TDanfeV3"));
        // the correction letter of the same note
        emit balcao.lblImprimirCCe->linkActivated(QStringLiteral("#"));
        // The same runner caught the second window and overwrote the values of the first, so these
        // checks speak of the correction letter alone.
        EXPECT_EQ(classe, QStringLiteral("TDanfeCC"));
        EXPECT_EQ(titulo, QStringLiteral("DanfeCC"));
        EXPECT_EQ(numero, QStringLiteral("1001"));
    }
    // The factory and the shared service object outlive a test, so both are put back for the tests
    // that follow.
    nfe::DefinirFabricaDeServicoNFe({});
    nfe::LiberarObjetoNFeUtil2G();
}

// ---- the NFC-e on the roll ----

class DanfeNFCe : public Danfe {
protected:
    // The text the QR code must carry. It goes into the stored XML and into the expectations from
    // this one constant, so the comparison is character for character.
    static constexpr const char *Url = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35250312345678000191650010000000331000010049|2|2|1|ABCDEF0123456789ABCDEF0123456789ABCDEF01";
    // Adds the consumer note 1004 with record 503 to what the base class made. Its text is stored
    // separately, so xml and chave still belong to note 1001.
    void SetUp() override
    {
        Danfe::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The consumer has neither CPF nor address, and this is what makes the print show an
        // unidentified consumer.
        Geral({
            "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFC', 'Nota fiscal do consumidor', '65')",
            "insert into CADASTRO (NUMCAD, NOMECAD, CIDADE, ESTADO, PAIS) values (11, 'Consumidor', 'São Paulo', 'SP', 'Brasil')",
        });
        // Two items of 1.5 at 1.00 give 3.00, the value of the document. The DOCRECVC row has
        // value 0 and exists to show that such an instalment is left out. Record 503 is in
        // contingency type 9 and has no protocol.
        Empresa({
            "insert into CLIENTE (CLIENTE, CONTICMS) values (11, 'N')",
            "insert into OPERACAO (OPERACAO, DESCOPE) values ('001', 'Dinheiro')",
            "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, \"Contigência\") values (503, '1', '9')",
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, DATSAI, indFinal, IndPres, "
            "OPERACAO, ID_DADOSNFE20, VALOR, DATAVENC) values "
            "(1004, 'Venda', '001', '01', '5102', 'NFC', '1', 33, 11, '2025-03-12', '2025-03-12 11:45:10', '1', '1', '001', 503, 3, '2025-03-12')",
            "insert into DOCRECVC (NUMINT, DATAVENC, VALOR) values (1004, '2025-04-12', 0)",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CST_PIS, CST_COFINS) values "
            "(30, 1004, 2, 1.5, 1, '00', 18, 1, 0.18, '49', '49'), (31, 1004, 1, 1.5, 1, '00', 18, 1, 0.18, '49', '49')",
        });
        // the send adds the QR code's group to the text it keeps
        nfe::PedidoDeXmlNfe p;
        p.Conexao = &ModuloDados->EmpresaAdm;
        p.Numint = 1004;
        p.Tipo = QStringLiteral("Venda");
        p.Modelo = 65;
        // Emission type 9 is offline contingency, so the request also carries the moment it began,
        // 11:40, and its reason; the sale itself left at 11:45:10.
        p.TipoEmissao = QStringLiteral("9");
        p.Serie = QStringLiteral("1");
        p.Fuso = QTimeZone(-3 * 3600);
        p.DataHoraContingencia = QDateTime(QDate(2025, 3, 12), QTime(11, 40), QTimeZone(-3 * 3600));
        p.JustificativaContingencia = QStringLiteral("Sem acesso ao servidor da Sefaz");
        const auto r = nfe::MontarXmlNfe(p);
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        QByteArray texto = r.Xml;
        // The address stands in a CDATA section, so its characters need no XML escaping and must
        // come out of the parser unchanged.
        const QByteArray supl = QByteArray("    <infNFeSupl>\r\n        <qrCode><![CDATA[") + Url + "]]></qrCode>\r\n"
                                "        <urlChave>www.nfce.fazenda.sp.gov.br/consulta</urlChave>\r\n    </infNFeSupl>\r\n";
        // The group is put in front of the closing tag, as a sibling after infNFe and not inside
        // it.
        texto.insert(texto.indexOf("</NFe>"), supl);
        db::Dataset d(QStringLiteral("gravar"));
        d.setConnection(&ModuloDados->Empresa);
        // GuardarTexto is not used because it builds its text from a plain request, without model
        // 65, the contingency or the group added above.
        d.setSql(QStringLiteral("update LoteEnvioNFE set XML_Envio = :X, Chave = :C where ID_DadosNFE = 503"));
        d.paramByName(QStringLiteral("X")).setValue(QString::fromUtf8(texto));
        d.paramByName(QStringLiteral("C")).setValue(r.Chave);
        d.execSQL();
        chaveNFCe = r.Chave;
    }
    // The note laid out on the built-in roll.
    std::unique_ptr<TDanfeNFCeVisualizacao> Preparar()
    {
        // The view returns as an owned pointer with its sets open and its pages ready, and a test
        // can still look at both.
        auto tela = std::make_unique<TDanfeNFCeVisualizacao>();
        tela->CarregarNota(1004, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
        for (db::Dataset *d : tela->DataSets())
            d->open();
        EXPECT_TRUE(tela->Preparar());
        return tela;
    }
    // Gives the printed texts of the pages as a list, so a check can ask for a whole text or count
    // how often it appears.
    static QStringList Linhas(const report::PreparedReport &r) { return TextosDasPaginas(r); }
    // The key of note 1004, kept apart from chave, which is still the one of note 1001.
    QString chaveNFCe;
};

TEST_F(DanfeNFCe, AContingenciaOfflineImprimeAsDuasLinhasDuasVezesESemProtocolo)
{
    auto tela = Preparar();
    const QStringList linhas = Linhas(tela->Preparado());
    // The count compares whole texts. Two is the expected number because the notice is printed in
    // two places on the roll, and losing one of them would pass a plain search.
    EXPECT_EQ(linhas.count(QString::fromUtf8("EMITIDA EM CONTINGÊNCIA")), 2);
    EXPECT_EQ(linhas.count(QString::fromUtf8("PENDENTE AUTORIZAÇÃO")), 2);
    const QString tudo = linhas.join(u'\n');
    // Record 503 has no protocol yet. The search runs over the joined text so that the words are
    // also found as part of a longer line.
    EXPECT_FALSE(tudo.contains(QStringLiteral("Protocolo de autorização")));
    EXPECT_FALSE(tudo.contains(QStringLiteral("Consulte Pela Chave")));
    EXPECT_TRUE(linhas.contains(QString::fromUtf8("CONSUMIDOR NÃO IDENTIFICADO")));
    // the first total is the sum of the quantities, with three decimals
    EXPECT_TRUE(linhas.contains(QStringLiteral("3,000"))) << tudo.toStdString();
    // an instalment of no value is not listed
    EXPECT_EQ(tela->Vencimentos.recordCount(), 1);
    QStringList grupos;
    // The 44 digits are printed in groups of four: the loop steps from 0 to 40 and gives 11 groups
    // joined by a blank.
    for (int i = 0; i < 44; i += 4)
        grupos << chaveNFCe.mid(i, 4);
    EXPECT_TRUE(linhas.contains(grupos.join(u' ')));

    // The golden file is compared while the note is still in contingency, before the record is
    // changed further down.
    CompararExportacao(tela->Preparado(), QStringLiteral("nfe/impressao/golden/danfe-nfce.txt"));
    // the roll is one page as tall as the note
    ASSERT_EQ(tela->Preparado().pageCount(), 1);
    const report::PreparedPage &rolo = tela->Preparado().pages[0];
    double fundo = 0;
    // Finds the lowest edge of the printed items. It must stay above the bottom margin, or the
    // roll would be cut before the end of the note; the 0.01 allows for rounding in the doubles.
    for (const auto &item : rolo.items)
        fundo = std::max(fundo, item.rect.bottom());
    EXPECT_LE(fundo, rolo.size.height() - rolo.margins.bottom() + 0.01);

    // authorised: the consultation address and the protocol, no contingency lines
    ModuloDados->Empresa.execute(QString::fromUtf8("update LoteEnvioNFE set \"Contigência\" = 'N', Protocolo = '135250000054321', "
                                                   "DataProtocolo = '2025-03-12 11:50:00' where ID_DadosNFE = 503"));
    // A second view is made because the first keeps the pages laid out before the update. The
    // temporary lives until the end of the statement, and the list returned is a copy.
    const QStringList autorizada = Linhas(Preparar()->Preparado());
    EXPECT_EQ(autorizada.count(QString::fromUtf8("EMITIDA EM CONTINGÊNCIA")), 0);
    EXPECT_TRUE(autorizada.contains(QString::fromUtf8("Protocolo de autorização: 135250000054321")));
    // The address printed is the urlChave from the stored text, which appears once the note is
    // authorised.
    EXPECT_TRUE(autorizada.contains(QStringLiteral("www.nfce.fazenda.sp.gov.br/consulta")));
}

TEST_F(DanfeNFCe, OQrCodeDesenhadoEODoTextoGuardado)
{
    auto tela = Preparar();
    // Checks the text first, so that a difference in the drawing further down can be put down to
    // the encoding or the painting.
    EXPECT_EQ(tela->QrCode, QString::fromLatin1(Url));
    const report::PreparedPage &pagina = tela->Preparado().pages.front();
    const report::PreparedItem *qr = nullptr;
    for (const report::PreparedItem &i : pagina.items)
        if (i.kind == report::PreparedItem::Kind::BarCode)
            qr = &i;
    ASSERT_TRUE(qr);
    constexpr double dpi = 600;
    const QImage imagem = report::renderPage(pagina, dpi);
    const double escala = dpi / report::kUnitsPerInch;
    // The rectangle of the item may be larger than the symbol drawn in it, so it serves here as
    // the area to search and not as the symbol's own bounds.
    const QRect area(int(qr->rect.left() * escala), int(qr->rect.top() * escala), int(qr->rect.width() * escala), int(qr->rect.height() * escala));
    // the symbol's bounds are those of its dark modules (the finder patterns take the corners)
    int x0 = area.right(), y0 = area.bottom(), x1 = area.left(), y1 = area.top();
    // The bounds start inverted, minimum at the far edge and maximum at the near one, and each
    // dark pixel pulls them in.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(imagem.pixel(x, y)) < 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // With no dark pixel at all the bounds stay inverted, so this stops the test before they are
    // used for a division.
    ASSERT_LT(x0, x1);
    // libzint's own symbol of the stored text
    zint_symbol *s = ZBarcode_Create();
    s->symbology = BARCODE_QRCODE;
    const QByteArray dados = QByteArray(Url);
    // Results below ZINT_ERROR are success or a warning, and in both cases the symbol is usable.
    ASSERT_LT(ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(dados.constData()), int(dados.size())), ZINT_ERROR);
    const int n = s->width;
    ASSERT_EQ(s->rows, n);
    // Pixels per module. It is kept as a fraction because rounding it would add up over the row
    // and shift the samples near the far edge into the neighbouring module.
    const double modulo = double(x1 - x0 + 1) / n;
    int diferentes = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // Samples the middle of the module, half a module from its edges, where the smoothing
            // of the borders does not reach.
            const bool escuro = qGray(imagem.pixel(int(x0 + (c + 0.5) * modulo), int(y0 + (r + 0.5) * modulo))) < 128;
            // The library packs eight modules into a byte, lowest bit first: column 10 is bit 2 of
            // byte 1.
            const bool esperado = (s->encoded_data[r][c / 8] >> (c % 8)) & 1;
            if (escuro != esperado)
                ++diferentes;
        }
    ZBarcode_Delete(s);
    // No module may differ. The version, the error correction and the mask therefore have to match
    // the library's choice too, not just the content.
    EXPECT_EQ(diferentes, 0);
}

// ---- the correction letter ----

TEST_F(Danfe, ACartaDeCorrecaoImprimeACorrecaoDoRegistroEODestinatario)
{
    // The correction lives in columns of the note's own record, so the letter needs no document of
    // its own.
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "update LoteEnvioNFE set \"CCeTextoCorreção\" = 'O número do pedido do cliente é 4512', \"CCeNumeroCorreção\" = 2, "
        "CCeProtocolo = '135250000099999', \"CCeDataCorreção\" = '2025-03-07 09:00:00' where ID_DadosNFE = 501"));
    // Does for the letter what Preparar does for the roll, with number and table as arguments
    // because the test goes through several documents.
    auto preparar = [](qint64 numint, const QString &tabela) {
        auto tela = std::make_unique<TDanfeCCVisualizacao>();
        tela->CarregarNota(numint, tabela, QStringLiteral("Venda"), false);
        for (db::Dataset *d : tela->DataSets())
            d->open();
        EXPECT_TRUE(tela->Preparar());
        return tela;
    };
    auto textos = [](const TDanfeVisualizacao &tela) { return TextosDasPaginas(tela.Preparado()); };
    auto tela = preparar(1001, QStringLiteral("DOCREC"));
    const QStringList linhas = textos(*tela);
    // Whole texts are looked for, so "2" is the number of the correction and cannot be met by a
    // digit inside another text.
    for (const char *t : {"Carta de Correção Eletrônica", "O número do pedido do cliente é 4512", "2", "135250000099999",
                          "CNPJ/CPF: 11.222.333/0001-81", "Documento: 000.000.120", "CNPJ: 12.345.678/0001-91"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(t))) << t;
    // The legal notice is long and this is just its beginning, so it is searched for inside the
    // joined text.
    EXPECT_TRUE(linhas.join(u'\n').contains(QString::fromUtf8("A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N, "
                                                              "de 15 de dezembro de 1970")));
    CompararExportacao(tela->Preparado(), QStringLiteral("nfe/impressao/golden/danfe-cce.txt"));

    // a recipient without CNPJ shows the CPF
    ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set CGCCPF = '12345678909', INSCEST = null where NUMCAD = 10"));
    // The customer stops being an ICMS taxpayer together with losing the state registration, which
    // keeps the two consistent when the text is built again.
    ModuloDados->Empresa.execute(QStringLiteral("update CLIENTE set CONTICMS = 'N' where CLIENTE = 10"));
    // The recipient is printed from the stored text, so the change in CADASTRO does not reach the
    // letter until the text is rebuilt.
    GuardarTexto(1001, 501);
    EXPECT_TRUE(textos(*preparar(1001, QStringLiteral("DOCREC"))).contains(QStringLiteral("CNPJ/CPF: 123.456.789-09")));
    // a document without a record prints nothing of its own
    EXPECT_TRUE(preparar(1003, QStringLiteral("DOCREC"))->Movimento.isEmpty());

    // a payable document of the company's own issue: the supplier is the recipient, no instalments
    Geral({"insert into CODFIS (CODFIS, DESCCOD) values ('1102', 'Compra para comercialização')"});
    // Number 10 is now registered as a supplier too, so the same person of CADASTRO serves as
    // recipient on the payable side. FORNECEDOR takes the place of CLIENTE, and DATENT that of
    // DATSAI.
    Empresa({"insert into FORNEC (FORNECEDOR, CONTICMS, eProdutorRural) values (10, 'S', 'N')",
             "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno) values (504, '5')",
             "insert into DOCPAG (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, FORNECEDOR, DATAEMI, DATENT, ID_DADOSNFE20) values "
             "(2001, 'Entrada', '001', '01', '1102', 'NFE', '1', 77, 10, '2025-03-08 08:00:00', '2025-03-08 08:00:00', 504)",
             "insert into DOCPAGIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICMS, CST_PIS, CST_COFINS) values "
             "(40, 2001, 2, 10, 4.5, '00', 18, 4.5, 0.81, '50', '50')"});
    // From here on xml and chave belong to document 2001.
    GuardarTexto(2001, 504, nfe::TabelaDoDocumento::DOCPAG, QStringLiteral("Entrada"));
    auto pagar = preparar(2001, QStringLiteral("DOCPAG"));
    ASSERT_EQ(pagar->Movimento.recordCount(), 1);
    EXPECT_EQ(pagar->Movimento.fieldByName(QStringLiteral("Movimento")).asString(), QStringLiteral("Entrada"));
    // The table's name is a column of the set, so the layout can tell on which side the number
    // belongs.
    EXPECT_EQ(pagar->Movimento.fieldByName(QStringLiteral("Tabela")).asString(), QStringLiteral("DOCPAG"));
    EXPECT_TRUE(textos(*pagar).contains(QStringLiteral("Nome: Silva & Filhos Ltda")));
    EXPECT_EQ(pagar->Itens.recordCount(), 1);
    // Instalments and components belong to receivables, so for a payable the two sets are not
    // offered to the report, and opening every set in the list cannot touch them.
    EXPECT_FALSE(pagar->DataSets().contains(&pagar->Vencimentos));
    EXPECT_FALSE(pagar->DataSets().contains(&pagar->Componentes));
}

// The DANFSE's condition on the document goes as a bound parameter behind its marker.
TEST_F(Danfe, ACondicaoDoDanfseEUmParametroLigado)
{
    db::Dataset d(QStringLiteral("Movimento"));
    d.setConnection(&ModuloDados->EmpresaAdm);
    d.setLockType(db::LockType::ReadOnly);
    // The marker stands before the order by, because the condition that replaces it has to extend
    // the where clause.
    d.setSql(nfe::ComCondicaoDoNumeroInterno(QStringLiteral("select docrec.NUMINT from DOCREC docrec where 1 = 1 /*Where*/ order by 1")));
    // Checked before a value is given: the number travels as a parameter and does not become part
    // of the statement.
    EXPECT_FALSE(d.sqlText().contains(QStringLiteral("1002")));
    d.paramByName(QString::fromLatin1(nfe::kParametroDoNumeroInterno)).setValue(1002);
    d.open();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.fieldByName(QStringLiteral("NUMINT")).asLargeInt(), 1002);
}

// The Contagem DANFSE's service description, a function of the database on both engines.
TEST_F(Danfe, ADescricaoDoServicoDeContagemVemDoBanco)
{
    ModuloDados->Empresa.execute(QStringLiteral("update DOCRECIT set COMPLEMENT = 'Porca M8 zincada' where ID_ITEM = 7"));
    // Returns the raw value and not a text, because the last check has to tell a database null
    // from an empty string.
    const auto descricao = [this](qint64 numint) {
        db::Dataset d(QStringLiteral("descricao"));
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select dbo.MontaDescricaoServicoNFSeContagem(:N) as D"));
        d.paramByName(QStringLiteral("N")).setValue(numint);
        d.open();
        return d.fieldByName(QStringLiteral("D")).value();
    };
    // Item 5 has no complement and gives its product name, item 7 gives its own complement instead
    // of "Porca sextavada"; the two are joined by a carriage return and line feed.
    EXPECT_EQ(descricao(1001).toString(), QString::fromUtf8("Trava de aço\r\nPorca M8 zincada"));
    EXPECT_TRUE(descricao(1002).isNull()) << "a document without items";
}

// ---- the authorised note mailed with its DANFE ----

const QString kSenhaDoEmail = QStringLiteral("Smtp#Nota-Rara81");
// One address plays three parts: the sender, the login name and the blind copy the branch keeps
// for itself.
const QString kContaDoEmail = QStringLiteral("nfe@tessela.com.br");

// Note 1001 is authorised and its XML lies in the folder for authorised notes. The branch's mail
// settings point to the local host, and a test that sends starts its own server and writes its
// port into the branch.
class EmailDaNota : public Danfe {
protected:
    void SetUp() override
    {
        Danfe::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // Comes before Filial, because the password is encrypted with the key from this file.
        DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("config/tessela.chave")));
        autorizadas = tmp.caminho(QStringLiteral("autorizadas"));
        QDir().mkpath(autorizadas);
        // No server listens for the tests yet, so 25 is just a filled-in port; those that send
        // call Filial again with the real one.
        Filial(QStringLiteral("S"), 25);
        // The three possible recipients have different addresses, so the one used shows which
        // source won.
        Empresa({
            "insert into CONTATOS (Numcad, Nome, Setor, Email) values (10, 'Ana', 'Fiscal', 'fiscal@silvaefilhos.com.br'), "
            "(10, 'Rui', 'Compras', 'rui@silvaefilhos.com.br')",
            "update CLIENTE set EMAILCOB = 'cobranca@silvaefilhos.com.br' where CLIENTE = 10",
        });
        // The name comes from the program's own rule, so the file is where the mail will look for
        // it.
        xmlAutorizado = nfe::NomeDoArquivo(nfe::ArquivoDaNota::Autorizacao, false, autorizadas, chave);
        QFile f(xmlAutorizado);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    void TearDown() override
    {
        // The base is torn down first, and the key file's path is reset afterwards because the
        // setting outlives the test.
        Danfe::TearDown();
        DefinirArquivoDaChaveDeSegredos({});
    }
    // Writes the complete mail settings of the branch each time, so calling it also repairs what a
    // test has blanked. The TLS mark and the port are the two that vary.
    void Filial(const QString &ssl, int porta)
    {
        db::Dataset d(QStringLiteral("filial"));
        d.setConnection(&ModuloDados->Empresa);
        // The parameter :E stands in two places, the sender's address and the login name, and is
        // bound once.
        d.setSql(QString::fromUtf8("update FILIAL set NomeParaEmail = 'Tessela NF-e', Email = :E, SMTPHost = '127.0.0.1', SMTPPorta = :P, "
                                   "SMTPSSL = :S, UsuarioLogonEmail = :E, SenhaLogonEmail = :W, SetorClienteParaEMail = 'Fiscal', "
                                   "\"DiretórioAutorizadas20\" = :D where FILIAL = '01'"));
        d.paramByName(QStringLiteral("E")).setValue(kContaDoEmail);
        d.paramByName(QStringLiteral("P")).setValue(QString::number(porta));
        d.paramByName(QStringLiteral("S")).setValue(ssl);
        // The branch holds the password encrypted; the server is given the plain one, so a
        // successful login shows that it was decrypted on the way.
        d.paramByName(QStringLiteral("W")).setValue(CifrarSegredo(kSenhaDoEmail));
        d.paramByName(QStringLiteral("D")).setValue(autorizadas);
        d.execSQL();
    }
    smtptest::Options Servidor(int conexoes = 1) const
    {
        smtptest::Options o;
        // The connection is encrypted from its first byte, with no upgrade from plain text.
        o.tls = smtptest::Tls::Implicit;
        o.user = kContaDoEmail;
        o.password = kSenhaDoEmail;
        // The server must be told how many connections to expect, since wait() collects the
        // sessions of that number; the deadline ends the wait if they do not come.
        o.maxConnections = conexoes;
        o.deadlineMs = 20000;
        return o;
    }
    // Branch 01, record 501, customer 10. The settings are read at the time of the call, so
    // changes made by Filial before it take effect.
    nfe::TEmailDaNota Montar() { return nfe::MontarEmailDaNota(ModuloDados->Empresa, QStringLiteral("01"), 501, 10); }
    // Returns the message of the refusal, or an empty text when nothing was thrown, so a missing
    // refusal fails the later check on the words.
    QString Erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    QString autorizadas, xmlAutorizado;
};

TEST_F(EmailDaNota, ODestinatarioEPelaOrdemContatoDoSetorCobrancaCadastro)
{
    struct Caso {
        const char *ajuste;
        const char *esperado;
    };
    // The changes add up from row to row: once the contact's address is gone it stays gone, so
    // each step uncovers the next source. An empty EMAILCOB counts as missing, just as null does,
    // and with no source left the answer is empty.
    const Caso casos[] = {
        {nullptr, "fiscal@silvaefilhos.com.br"},
        {"update CONTATOS set Email = null where Setor = 'Fiscal'", "cobranca@silvaefilhos.com.br"},
        {"update CLIENTE set EMAILCOB = '' where CLIENTE = 10", "compras@silvaefilhos.com.br"},
        {"update CADASTRO set EMAIL = null where NUMCAD = 10", ""},
    };
    for (const Caso &c : casos) {
        if (c.ajuste)
            ModuloDados->Empresa.execute(QString::fromUtf8(c.ajuste));
        EXPECT_EQ(nfe::EmailDoDestinatario(ModuloDados->Empresa, 10, QStringLiteral("Fiscal")), QString::fromUtf8(c.esperado))
            << (c.ajuste ? c.ajuste : "all three");
    }
    // a contact of another sector is never taken
    EXPECT_EQ(nfe::EmailDoDestinatario(ModuloDados->Empresa, 10, QStringLiteral("Compras")), QStringLiteral("rui@silvaefilhos.com.br"));
}

TEST_F(EmailDaNota, AMensagemLevaOXmlEOPdfDoDanfeQueSaiDaPasta)
{
    const nfe::TEmailDaNota email = Montar();
    // Positions 25 to 33 of the key are the note's number with its zeros, here 000000120, and the
    // mail uses it in that form.
    const QString numero = chave.mid(25, 9);
    EXPECT_EQ(email.Para, QStringLiteral("fiscal@silvaefilhos.com.br"));
    EXPECT_EQ(email.Cco, kContaDoEmail);
    EXPECT_EQ(email.Assunto, QString::fromUtf8("Envio dos arquivos da Nota Fiscal Eletrônica número ") + numero);
    EXPECT_EQ(email.Mensagem, QString::fromUtf8("Prezado Cliente,\r\n\r\nSeguem em anexo o DANFe e o arquivo XML da NF-e número ") + numero
                                  + QString::fromUtf8(", autorizada pelo protocolo 135250000012345.\r\n\r\nAtenciosamente,\r\nTessela Comércio Ltda"));
    EXPECT_EQ(email.ArquivoXml, xmlAutorizado);

    smtptest::Server servidor(Servidor());
    // The mail was composed while the branch still had port 25. That it reaches this server shows
    // that host and port are read when sending and are not kept in the composed mail.
    Filial(QStringLiteral("S"), servidor.port());
    QString pdfUsado;
    // The sender chooses the path and calls back to have the PDF made there, so the folder is the
    // sender's to create and to remove.
    nfe::EnviarEmailDaNota(ModuloDados->Empresa, email,
                           [&](const QString &pdf) {
                               pdfUsado = pdf;
                               nfe::GerarPdfDoDanfe(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), pdf);
                           },
                           {servidor.caFile(), 10});
    const auto sessoes = servidor.wait();
    ASSERT_EQ(sessoes.size(), 1);
    EXPECT_TRUE(sessoes[0].tlsActive);
    // Logging in before encryption would show the password on the line, so the server records
    // whether that happened.
    EXPECT_FALSE(sessoes[0].authOnClear);
    EXPECT_EQ(sessoes[0].authPassword, kSenhaDoEmail);
    EXPECT_EQ(sessoes[0].mailFrom, kContaDoEmail);
    // The envelope names the blind copy as well; this is the one place where it may appear.
    EXPECT_EQ(sessoes[0].rcptTo, (QStringList{QStringLiteral("fiscal@silvaefilhos.com.br"), kContaDoEmail}));
    const smtptest::MimePart m = smtptest::parseMime(sessoes[0].data);
    EXPECT_EQ(m.header(QStringLiteral("Subject")), email.Assunto);
    EXPECT_FALSE(sessoes[0].data.contains("Bcc:")) << "the blind copy reaches only the envelope";
    QStringList anexos;
    QByteArray pdf, xmlAnexado, corpo;
    // A part without a file name is the body, and the others are attachments told apart by their
    // extension.
    for (const smtptest::MimePart *p : m.leaves()) {
        const QString nome = p->param(QStringLiteral("Content-Disposition"), QStringLiteral("filename"));
        if (nome.isEmpty()) {
            corpo = p->body;
            continue;
        }
        anexos << nome;
        (nome.endsWith(QStringLiteral(".pdf")) ? pdf : xmlAnexado) = p->body;
    }
    // The order is fixed, the XML first and the PDF second, and both names are built from the
    // access key.
    EXPECT_EQ(anexos, (QStringList{chave + QStringLiteral("-procNFe.xml"), QStringLiteral("NFe-") + chave + QStringLiteral(".pdf")}));
    // The attached file must be the stored one byte for byte, since a changed byte would break a
    // signature over it.
    EXPECT_EQ(xmlAnexado, xml);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Line ends are brought to one form on both sides, because mail transport has its own rule for
    // them.
    EXPECT_EQ(QString::fromUtf8(corpo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QString(email.Mensagem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // the PDF's text is the DANFE's
    QTemporaryDir leitura;
    // The reader of the PDF works on a file, so the attachment received is written to a folder of
    // the test.
    const QString copia = QDir(leitura.path()).filePath(QStringLiteral("lido.pdf"));
    {
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
    }
    const QString lido = TextoDoPdf(copia);
    for (const char *t : {"Silva & Filhos Ltda", "Trava de aço", "1.234,50"})
        EXPECT_TRUE(lido.contains(QString::fromUtf8(t))) << t;
    // made in a folder of its own, gone with it
    ASSERT_FALSE(pdfUsado.isEmpty());
    EXPECT_FALSE(QFile::exists(pdfUsado));
    // The folder must go as well as the file, or each mail would leave an empty one behind.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pdfUsado).path()));
}

TEST_F(EmailDaNota, RecusasDizemPorQueENadaSaiNemFicaPdf)
{
    // a refusal by the server comes with its reason, and the PDF is gone
    {
        smtptest::Options o = Servidor();
        // The server expects another password than the branch has, so the refusal comes at the
        // login.
        o.password = QStringLiteral("outra");
        smtptest::Server servidor(o);
        Filial(QStringLiteral("S"), servidor.port());
        QString pdfUsado;
        const QString erro = Erro([&] {
            nfe::EnviarEmailDaNota(ModuloDados->Empresa, Montar(),
                                   [&](const QString &pdf) {
                                       pdfUsado = pdf;
                                       nfe::GerarPdfDoDanfe(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), pdf);
                                   },
                                   {servidor.caFile(), 10});
        });
        servidor.wait();
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_TRUE(erro.contains(QStringLiteral("Login denied"))) << erro.toStdString();
        // The message is shown to the user, so it may give the server's reason but not the
        // password that was tried.
        EXPECT_FALSE(erro.contains(kSenhaDoEmail));
        // The path is filled in although the login failed, which shows that the PDF is made before
        // the server is spoken to; the next check is therefore about a file that did exist.
        EXPECT_FALSE(pdfUsado.isEmpty());
        EXPECT_FALSE(QFile::exists(pdfUsado));
    }
    // a PDF export failing half-way: no mail, no file
    {
        smtptest::Options o = Servidor();
        // No client is going to connect here, so a short deadline keeps the wait from lasting the
        // usual 20 seconds.
        o.deadlineMs = 1500;
        smtptest::Server servidor(o);
        Filial(QStringLiteral("S"), servidor.port());
        QString pdfUsado;
        const QString erro = Erro([&] {
            nfe::EnviarEmailDaNota(ModuloDados->Empresa, Montar(),
                                   [&](const QString &pdf) {
                                       pdfUsado = pdf;
                                       QFile f(pdf);
                                       ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                       f.write("%PDF-1.4\n1 0 obj");
                                       f.close();
                                       // Thrown after part of the file is on disk, so the clean-up
                                       // has to deal with a PDF that exists but is incomplete.
                                       throw EErro(QStringLiteral("disco cheio"));
                                   },
                                   {servidor.caFile(), 5});
        });
        // The user is told both the cause and that nothing was sent, so it is clear that the mail
        // can be tried again.
        EXPECT_TRUE(erro.contains(QStringLiteral("disco cheio")) && erro.contains(QStringLiteral("nada foi enviado"))) << erro.toStdString();
        EXPECT_TRUE(servidor.wait().isEmpty()) << "nothing reached the server";
        EXPECT_FALSE(QFile::exists(pdfUsado));
    }
    // the settings: plain SMTP, a missing login, a missing XML
    struct Caso {
        const char *ajuste;
        const char *mensagem;
    };
    // An 'N' is a filled-in choice that is refused for being plain, while an empty mark counts as
    // a setting not filled in; the two get different messages.
    const Caso casos[] = {
        {"update FILIAL set SMTPSSL = 'N'", "exige conexão segura"},
        {"update FILIAL set SMTPSSL = ''", "Todos os dados da configuração para envio de e-mail devem ser preenchidos na tabela Filial"},
        {"update FILIAL set SMTPSSL = 'S', UsuarioLogonEmail = null", "Todos os dados da configuração"},
    };
    for (const Caso &c : casos) {
        // Restores the complete settings, so each case lacks just the one thing it names.
        Filial(QStringLiteral("S"), 25);
        ModuloDados->Empresa.execute(QString::fromUtf8(c.ajuste));
        // The refusal comes while composing the mail, before a PDF or a connection exists.
        const QString erro = Erro([&] { Montar(); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << c.ajuste << ": " << erro.toStdString();
    }
    // The last case left a login missing, so the settings are made whole again; otherwise that
    // refusal would hide the one about the XML.
    Filial(QStringLiteral("S"), 25);
    ASSERT_TRUE(QFile::remove(xmlAutorizado));
    bool gerou = false;
    // The file is removed while the record still says the note is authorised, so what counts is
    // the file on disk.
    const QString erro = Erro([&] { nfe::EnviarEmailDaNota(ModuloDados->Empresa, Montar(), [&](const QString &) { gerou = true; }); });
    EXPECT_TRUE(erro.contains(QString::fromUtf8("XML autorizado"))) << erro.toStdString();
    EXPECT_FALSE(gerou) << "no PDF is made for a mail that cannot go";
}

TEST_F(EmailDaNota, DoisBalcoesAoMesmoTempoAnexamCadaUmOSeuPdf)
{
    // Two sessions are expected, one for each desk.
    smtptest::Server servidor(Servidor(2));
    Filial(QStringLiteral("S"), servidor.port());
    const nfe::TEmailDaNota email = Montar();
    QString primeiro, segundo;
    // the second desk mails the same note while the first is making its PDF
    nfe::EnviarEmailDaNota(ModuloDados->Empresa, email,
                           [&](const QString &pdf) {
                               primeiro = pdf;
                               nfe::GerarPdfDoDanfe(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), pdf);
                               // The second send runs from start to finish inside the first one's
                               // callback. This gives the overlap of two desks without threads, so
                               // the order of events is the same on every run.
                               nfe::EnviarEmailDaNota(ModuloDados->Empresa, email,
                                                      [&](const QString &outro) {
                                                          segundo = outro;
                                                          // The file is closed when the callback returns, so
                                                          // its content is complete before it is attached.
                                                          QFile f(outro);
                                                          ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                                          f.write("%PDF-1.4 segundo balcao");
                                                      },
                                                      {servidor.caFile(), 10});
                               EXPECT_TRUE(QFile::exists(pdf)) << "the other desk's send left this one's PDF alone";
                           },
                           {servidor.caFile(), 10});
    // The attachment has the same name for both desks, since it comes from the key, so it is the
    // separate folders that keep the files from overwriting each other.
    EXPECT_NE(QFileInfo(primeiro).path(), QFileInfo(segundo).path());
    EXPECT_EQ(QFileInfo(primeiro).fileName(), QFileInfo(segundo).fileName());
    EXPECT_EQ(QFile(QFileInfo(primeiro).path()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    const auto sessoes = servidor.wait();
    ASSERT_EQ(sessoes.size(), 2);
    QList<QByteArray> pdfs;
    for (const auto &s : sessoes) {
        const smtptest::MimePart m = smtptest::parseMime(s.data);
        // Collects the PDFs in the order of the sessions, which is what the checks below rely on.
        for (const smtptest::MimePart *p : m.leaves())
            if (p->param(QStringLiteral("Content-Disposition"), QStringLiteral("filename")).endsWith(QStringLiteral(".pdf")))
                pdfs << p->body;
    }
    ASSERT_EQ(pdfs.size(), 2);
    // the second desk's mail went first, with its own PDF
    EXPECT_EQ(pdfs[0], QByteArray("%PDF-1.4 segundo balcao"));
    // The first desk's file is the real DANFE, so it must look like a PDF and differ from the
    // short text of the second.
    EXPECT_TRUE(pdfs[1].startsWith("%PDF") && pdfs[1] != pdfs[0]);
    EXPECT_FALSE(QFile::exists(primeiro));
    EXPECT_FALSE(QFile::exists(segundo));
}

TEST_F(EmailDaNota, OBalcaoMostraODialogoEEnviaPelaFilial)
{
    nfe::DefinirFabricaDeServicoNFe([] { return std::make_unique<testsupport::ServicoNFeFalso>(); });
    LinhaDosParametros(QStringLiteral("PARFN"));
    smtptest::Server servidor(Servidor());
    Filial(QStringLiteral("S"), servidor.port());
    {
        nfe::TMontarEnvioNfeV3 balcao(nullptr, false);
        // Gives the desk the test server's certificate file, without which the encrypted
        // connection could not be verified, and a limit of 10.
        balcao.OpcoesDoEmail = {servidor.caFile(), 10};
        balcao.edtDe->setDate(QDate(2025, 3, 1));
        balcao.edtAte->setDate(QDate(2025, 3, 31));
        balcao.edtFilial->setText(QStringLiteral("01"));
        balcao.edtFilialExit();
        ASSERT_TRUE(balcao.qryPesquisa.locate(QStringLiteral("NUMINT"), 1001));
        QString titulo, para, cco, anexo, recusa;
        // Acts as the operator: reads what the dialog offers, tries to send without a recipient,
        // then corrects the fields and confirms.
        ui::ScopedModalRunner executar([&](QWidget *w) {
            auto *d = qobject_cast<TDadosEnvioNfeNfe *>(w);
            // EXPECT with a separate return, because this function returns a value and ASSERT
            // cannot be used in it.
            EXPECT_TRUE(d) << w->metaObject()->className();
            if (!d)
                return 0;
            titulo = d->windowTitle();
            para = d->edtPara->text();
            cco = d->edtCC->text();
            anexo = d->edtAnexo->text();
            EXPECT_TRUE(d->edtAnexo->isReadOnly());
            // an empty recipient is refused, the dialog stays
            d->edtPara->clear();
            d->btnOK->click();
            // The message is taken at once, while it is sure to come from the refusal and not from
            // something shown later.
            recusa = presenter.texts().join(u'\n');
            // The refused click must leave the dialog's result alone, or the desk would take it as
            // a confirmation.
            EXPECT_NE(d->result(), QDialog::Accepted);
            d->edtPara->setText(QStringLiteral("outro@cliente.com.br"));
            d->edtCC->clear();
            d->btnOK->click();
            // Hands back the dialog's own result, so the desk goes on to send as it would after a
            // real confirmation.
            return d->result();
        });
        emit balcao.lblEmailXML->linkActivated(QStringLiteral("#"));
        EXPECT_EQ(titulo, QString::fromUtf8("Envio de E-mail da NF-e"));
        EXPECT_EQ(para, QStringLiteral("fiscal@silvaefilhos.com.br"));
        EXPECT_EQ(cco, kContaDoEmail);
        // The field shows the XML with its full path and the PDF by name alone, separated by a
        // semicolon.
        EXPECT_EQ(anexo, xmlAutorizado + u';' + QStringLiteral("NFe-") + chave + QStringLiteral(".pdf"));
        EXPECT_TRUE(recusa.contains(QString::fromUtf8("Os campos com preenchimento obrigatório devem ser preenchidos"))) << recusa.toStdString();
        // The result names the address the operator typed and not the one the dialog had proposed.
        EXPECT_EQ(balcao.TextoDoResultado(), QStringLiteral("E-mail enviado para outro@cliente.com.br"));
    }
    const auto sessoes = servidor.wait();
    ASSERT_EQ(sessoes.size(), 1);
    // With the blind copy emptied, the branch's own address must not come back from the settings.
    EXPECT_EQ(sessoes[0].rcptTo, QStringList{QStringLiteral("outro@cliente.com.br")}) << "the operator emptied the blind copy";
    nfe::DefinirFabricaDeServicoNFe({});
    nfe::LiberarObjetoNFeUtil2G();
}

// ---- the desk's proof ("Pré-visualizar DANFE") ----

// A proof model of its own: the header's issuer and recipient, the items by their text.
const char *const kModeloDeConferencia = R"(<?xml version="1.0" encoding="UTF-8"?>
<TesselaReport version="1">
    <Page paper="9" orientation="portrait" paperSource="0" useMargins="true" marginLeft="18" marginTop="18" marginRight="18" marginBottom="18">
        <Band type="MasterData" name="bndMovimento" left="0" top="0" width="700" height="40" dataset="Movimento">
            <Memo name="memTitulo" left="0" top="0" width="700" height="14" fontFamily="Arial" fontSize="10" bold="true" textColor="#ff000000" align="left" valign="top">
                <Text>CONFERÊNCIA DO DANFE [Movimento."nNF"]</Text>
            </Memo>
            <Memo name="memPartes" left="0" top="20" width="700" height="14" fontFamily="Arial" fontSize="8" textColor="#ff000000" align="left" valign="top">
                <Text>[Movimento."xNome"] para [Movimento."xNomedest"]</Text>
            </Memo>
        </Band>
        <Band type="DetailData" name="bndItens" left="0" top="48" width="700" height="24" dataset="Itens">
            <Memo name="memItem" left="0" top="0" width="700" height="12" fontFamily="Arial" fontSize="8" textColor="#ff000000" align="left" valign="top">
                <Text>[Itens."cProd"] [Itens."xProd"] [Itens."vProd"]</Text>
            </Memo>
        </Band>
    </Page>
</TesselaReport>
)";

// Takes both kinds of note from the base classes: 1001 for the NF-e's proof and 1004 for the
// consumer note's. The models live in PARFN, in one column for each kind.
class ConferenciaDoDanfe : public DanfeNFCe {
protected:
    // Writes one model column, where a default QByteArray clears it.
    static void GuardarModelo(const char *coluna, const QByteArray &modelo)
    {
        // An update on an empty table changes nothing and reports no error, so a row is made first
        // if there is none.
        if (Contar(QStringLiteral("select count(*) from PARFN")) == 0)
            ModuloDados->Empresa.execute(QStringLiteral("insert into PARFN default values"));
        db::Dataset d(QStringLiteral("modelo"));
        d.setConnection(&ModuloDados->Empresa);
        // A column name cannot be a parameter, so it is put into the text; the callers pass fixed
        // names.
        d.setSql(QStringLiteral("update PARFN set %1 = :M").arg(QString::fromLatin1(coluna)));
        // A null array is stored as a database null, meaning no model; an array with content goes
        // in as it is.
        d.paramByName(QStringLiteral("M")).setValue(modelo.isNull() ? QVariant() : QVariant(modelo));
        d.execSQL();
    }
    static int Contar(const QString &sql)
    {
        db::Dataset d(QStringLiteral("contar"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    static QByteArray ExportarTexto(const TVisualizacaoDeRelatorio &tela)
    {
        // The file is read completely before the function returns, since the folder disappears
        // with this object. The QFile is declared later and so is closed before the folder is
        // removed.
        QTemporaryDir saida;
        const QString arquivo = QDir(saida.path()).filePath(QStringLiteral("conferencia.txt"));
        report::exportReport(tela.Preparado(), report::ExportType::Text, arquivo);
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// The proof prints a note not yet sent (no status check) on the NF-e's proof model, its rows the
// text's own; without a model the built-in layout prints the same pages as the DANFE window;
// the NFC-e's proof takes the NFC-e's column and its roll; a model that cannot be read stops it.
TEST_F(ConferenciaDoDanfe, OModeloDeConferenciaDoParfnSemVerificarOStatus)
{
    // Internal status 1 with no answer from the tax authority is a state the DANFE window refuses,
    // so a proof that comes out shows that the check is not made.
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '1', StatusSEFAZ = null where ID_DadosNFE = 501"));
    GuardarModelo("ModeloDanfeConferencia", kModeloDeConferencia);
    GuardarModelo("ModeloDanfeNFCeConferencia", {});
    // The flag picks the column: with a model in the NF-e's and none in the consumer note's, a
    // mix-up of the two fails one of these checks.
    EXPECT_EQ(nfe::LerModeloDeConferencia(ModuloDados->EmpresaAdm, false), QByteArray(kModeloDeConferencia));
    EXPECT_TRUE(nfe::LerModeloDeConferencia(ModuloDados->EmpresaAdm, true).isEmpty());
    {
        std::unique_ptr<TDanfeVisualizacao> tela = nfe::PrepararConferenciaDoDanfe(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
        ASSERT_TRUE(tela);
        // The proof uses the same view as the V3 window; what differs is the model it is given.
        EXPECT_EQ(QString::fromLatin1(tela->metaObject()->className()), QStringLiteral("TDanfeV3Visualizacao"));
        // the rows as the text has them, items by their key
        const struct {
            const char *campo, *caminho;
        } movimento[] = {{"nNF", "ide/nNF"}, {"xNome", "emit/xNome"}, {"xNomedest", "dest/xNome"}, {"vNF", "total/ICMSTot/vNF"}};
        for (const auto &c : movimento)
            EXPECT_EQ(Natural(Texto(tela->Movimento, c.campo)), Natural(Elemento(QString::fromLatin1(c.caminho)))) << c.campo;
        ASSERT_EQ(tela->Itens.recordCount(), 2);
        tela->Itens.first();
        // The dataset is moved on together with the counter, so row i is held against det[i].
        for (int i = 1; i <= 2; ++i, tela->Itens.next())
            for (const char *campo : {"cProd", "xProd", "vProd"})
                EXPECT_EQ(Natural(Texto(tela->Itens, campo)), Natural(Elemento(QStringLiteral("det[%1]/prod/%2").arg(i).arg(QString::fromLatin1(campo)))))
                    << i << campo;
        const QByteArray texto = ExportarTexto(*tela);
        // the text export is in Windows-1252, which holds the accents as Latin-1 does
        EXPECT_TRUE(QString::fromLatin1(texto).contains(QString::fromUtf8("CONFERÊNCIA DO DANFE 120"))) << texto.constData();
        testsupport::CompararComOEsperado(texto, QStringLiteral("nfe/impressao/golden/danfe-conferencia.txt"));
    }
    // no proof model: the built-in layout, the window's own pages
    GuardarModelo("ModeloDanfeConferencia", {});
    // The record goes back to 5 and 150, the state in which the DANFE's golden file is compared,
    // so that the same pages can be expected here.
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '5', StatusSEFAZ = '150' where ID_DadosNFE = 501"));
    {
        std::unique_ptr<TDanfeVisualizacao> tela = nfe::PrepararConferenciaDoDanfe(1001, QStringLiteral("DOCREC"), QStringLiteral("Venda"), false);
        // Compared with the window's own golden file and not with a copy, so the built-in proof
        // and the DANFE cannot drift apart.
        testsupport::CompararComOEsperado(ExportarTexto(*tela), QStringLiteral("nfe/impressao/golden/danfe-v3.txt"));
    }
    // the consumer's note on its own column, empty here: the roll
    {
        // The last argument asks for the consumer note's proof. Record 503 is still in contingency
        // here, which is the state its golden file shows.
        std::unique_ptr<TDanfeVisualizacao> tela = nfe::PrepararConferenciaDoDanfe(1004, QStringLiteral("DOCREC"), QStringLiteral("Venda"), true);
        EXPECT_EQ(QString::fromLatin1(tela->metaObject()->className()), QStringLiteral("TDanfeNFCeVisualizacao"));
        testsupport::CompararComOEsperado(ExportarTexto(*tela), QStringLiteral("nfe/impressao/golden/danfe-nfce.txt"));
    }
    // A column with unreadable content is treated differently from an empty one: it must stop the
    // proof and not fall back to the built-in layout.
    GuardarModelo("ModeloDanfeNFCeConferencia", QByteArray("isto não é um modelo"));
    try {
        nfe::PrepararConferenciaDoDanfe(1004, QStringLiteral("DOCREC"), QStringLiteral("Venda"), true);
        ADD_FAILURE() << "um modelo ilegível foi aceito";
    } catch (const EErro &e) {
        // Just the beginning is compared, as the reason that follows comes from the reading of the
        // model.
        EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8("O modelo de conferência do DANFE não pôde ser lido"))) << e.Mensagem().toStdString();
    }
}

// The desk's label previews the selected note modally, on the NF-e desk the NF-e's proof.
TEST_F(ConferenciaDoDanfe, ORotuloDoBalcaoMostraAConferenciaDaNotaDaLista)
{
    nfe::DefinirFabricaDeServicoNFe([] { return std::make_unique<testsupport::ServicoNFeFalso>(); });
    // With the proof model stored, its title line tells the proof apart from the built-in layout,
    // which has the same view class.
    GuardarModelo("ModeloDanfeConferencia", kModeloDeConferencia);
    {
        nfe::TMontarEnvioNfeV3 balcao(nullptr, false);
        balcao.edtDe->setDate(QDate(2025, 3, 1));
        balcao.edtAte->setDate(QDate(2025, 3, 31));
        balcao.edtFilial->setText(QStringLiteral("01"));
        balcao.edtFilialExit();
        ASSERT_TRUE(balcao.qryPesquisa.locate(QStringLiteral("NUMINT"), 1001));
        // isHidden tells whether the label itself was hidden. The desk is not shown in this test,
        // so isVisible would answer false for both labels.
        EXPECT_FALSE(balcao.lblConferirDANFE->isHidden());
        EXPECT_TRUE(balcao.lblConferirDANFENFCe->isHidden());
        QString classe;
        QStringList linhas;
        // The printed lines are taken inside the runner, while the preview still exists.
        ui::ScopedModalRunner executar([&](QWidget *w) {
            classe = QString::fromLatin1(w->metaObject()->className());
            if (auto *tela = qobject_cast<TVisualizacaoDeRelatorio *>(w))
                linhas = Linhas(tela->Preparado());
            return 0;
        });
        emit balcao.lblConferirDANFE->linkActivated(QStringLiteral("#"));
        // The name stays empty if no preview opened, and the messages shown to the user are
        // printed to explain why.
        EXPECT_EQ(classe, QStringLiteral("TDanfeV3Visualizacao")) << presenter.texts().join(u'\n').toStdString();
        EXPECT_TRUE(linhas.contains(QString::fromUtf8("CONFERÊNCIA DO DANFE 120"))) << linhas.join(u'\n').toStdString();
    }
    // Runs after the desk is destroyed, and returns the shared service to its initial state for
    // the next test.
    nfe::DefinirFabricaDeServicoNFe({});
    nfe::LiberarObjetoNFeUtil2G();
}

} // namespace

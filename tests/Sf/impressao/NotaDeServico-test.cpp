// The service invoice's data form: an invoice whose generated payable is the ISS or that
// generated none is printed, one that generated another kind is not, and an IRRF below the
// company's minimum prints as 0.
#include "Sf/EspelhoDocServico.h"
#include "support/JanelaConectada.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "platform/db/Field.h"

using testsupport::textos;

namespace notadeservico_teste {

class NotaDeServico : public JanelaConectada {};

TEST_F(NotaDeServico, SoAsNotasComISSOuSemGeradosEIRRFAbaixoDoMinimo)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Olaria d''Ávila', 'N')"));
    for (const auto &[numero, irrf] : {std::pair{1, 8}, std::pair{2, 12}, std::pair{3, 0}})
        executar(QString::fromUtf8("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, IRRF, VALORLCTO) values ('Nota de serviço', 10, 'NS', %1, %2, 100)")
                     .arg(numero)
                     .arg(irrf));
    // 1 generated its ISS and its IRRF; 2 nothing; 3 only an INSS payable.
    executar(QStringLiteral("insert into DOCPAG (Tipo, DespesaRec, VALORLCTO, DATAVENC) values ('ISS', 1, 5, '2025-04-10'), ('IRRF', 1, 8, '2025-04-20'),"
                            " ('INSS', 3, 11, '2025-04-20')"));
    TEspelhoDocSerNS forma;
    forma.Documentos.paramByName(QStringLiteral("IRRFMin")).setValue(10.0);
    for (db::Dataset *d : forma.DataSets())
        if (!d->isActive())
            d->open();
    QStringList linhas;
    for (forma.Documentos.first(); !forma.Documentos.eof(); forma.Documentos.next())
        linhas << QStringLiteral("%1 %2 %3")
                      .arg(forma.Documentos.fieldByName(QStringLiteral("NUMDOC")).asString())
                      .arg(forma.Documentos.fieldByName(QStringLiteral("_IRRF")).asFloat())
                      .arg(forma.Documentos.fieldByName(QStringLiteral("ISS")).asFloat());
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"1 0 5", "2 12 0"}));
    ASSERT_TRUE(forma.Preparar());
    QStringList irrf = textos(forma.Preparado(), QStringLiteral("DetIRRF"));
    irrf.sort();
    EXPECT_EQ(irrf.size(), 2);
    EXPECT_TRUE(irrf.first().startsWith(QStringLiteral("0"))) << irrf.join(u'|').toStdString();
}

}

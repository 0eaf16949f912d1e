/*
 * Opens the datasets a collection model is designed over and registers them with the report under
 * the names its bands use. Header, Registro and Trailler are opened on a date meant to match no
 * batch, so they bring their fields without receivables. For the booklet, a local copy of the
 * header with address fields takes the header's place, and a customer and a line dataset are
 * added. Aliases then give the datasets their short names.
 */
#include "banking/cobranca/ModeloDeCobrancaVisualizacao.h"

#include "banking/cobranca/Carne.h"
#include "banking/cobranca/GeradorDeCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/report/ReportDataset.h"

namespace modelo_de_cobranca_visualizacao {

// A local dataset with `origem`'s fields and the extra text ones, holding no row.
void CopiarCampos(db::Dataset &destino, const db::Dataset &origem, const QStringList &extras)
{
    destino.setLocal(true);
    // `origem` must have its fields by now, which is why the constructor opens Header and Registro
    // before copying them; a source with no fields would leave just the extras.
    for (int i = 0; i < origem.fieldCount(); ++i) {
        const db::Field &f = origem.field(i);
        destino.addField(f.fieldName(), f.dataType(), f.size());
    }
    for (const QString &nome : extras)
        destino.addField(nome, db::FieldType::String, 60);
    destino.open();
}

} // namespace modelo_de_cobranca_visualizacao

using namespace modelo_de_cobranca_visualizacao;

TModeloDeCobrancaVisualizacao::TModeloDeCobrancaVisualizacao(QWidget *dono, db::Connection &conexao, int conta, int carteira, bool carne)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(carne ? QStringLiteral("MontarEnvCobBancGerarCarne") : QStringLiteral("MontarEnvCobBancGerar"));
    // a batch date no receivable carries: the fields, and the account's own header values
    const QDateTime nenhumLote(QDate(1900, 1, 1), QTime(0, 0));
    AbrirHeaderDaConta(Header, conexao, conta, nenhumLote, carteira);
    AbrirRegistroDaConta(Registro, conexao, conta, nenhumLote, carteira);
    AbrirTraillerDaConta(Trailler, conexao, conta, nenhumLote, carteira);
    // The name "frpCampos" is freed first because its dataset is chosen below: HeaderDoCarne for
    // the booklet, Header otherwise.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    if (carne) {
        CopiarCampos(HeaderDoCarne, Header,
                     {QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"), QStringLiteral("ESTADO"), QStringLiteral("CEP"), QStringLiteral("NUMERO"),
                      QStringLiteral("COMPLEMENT"), QStringLiteral("BAIRRO"), QStringLiteral("PARCELAS")});
        CopiarCampos(Registro10, Registro, {QStringLiteral("Nomedosacado"), QStringLiteral("CNPJCPF"), QStringLiteral("Total das Parcelas")});
        // Registro12 copies no other dataset: it has just the customer's key and the text of one
        // line.
        Registro12.setLocal(true);
        Registro12.addField(QStringLiteral("CNPJCPF"), db::FieldType::String, 14);
        Registro12.addField(QStringLiteral("LINHA"), db::FieldType::String, 248);
        Registro12.open();
        Relatorio.addDataset(QStringLiteral("frpCampos"), HeaderDoCarne);
        Relatorio.addDataset(QStringLiteral("frpRegistro10"), Registro10);
        Relatorio.addDataset(QStringLiteral("frpRegistro12"), Registro12);
        Relatorio.setDatasetAlias(QStringLiteral("Registro10"), QStringLiteral("frpRegistro10"));
        Relatorio.setDatasetAlias(QStringLiteral("Registro12"), QStringLiteral("frpRegistro12"));
    } else {
        Relatorio.addDataset(QStringLiteral("frpCampos"), Header);
    }
    Relatorio.addDataset(QStringLiteral("frpRegistro"), Registro);
    Relatorio.addDataset(QStringLiteral("frpTrailler"), Trailler);
    // the check digit of the bank number, which both generators offer over the detail rows
    Relatorio.addDataset(DigitoNossoNumeroDoRegistro(Registro));
    // An alias names a registered dataset, so a model may write "Header" or "frpCampos" for the
    // same row. In the booklet both lead to HeaderDoCarne.
    Relatorio.setDatasetAlias(QStringLiteral("DigitoNossoNumero"), QStringLiteral("frpDigitoNossoNumero"));
    Relatorio.setDatasetAlias(QStringLiteral("Header"), QStringLiteral("frpCampos"));
    Relatorio.setDatasetAlias(QStringLiteral("Registro"), QStringLiteral("frpRegistro"));
    Relatorio.setDatasetAlias(QStringLiteral("Trailler"), QStringLiteral("frpTrailler"));
}

#pragma once
// The rows the DANFE prints, read from the invoice text itself (the text the builder made or the
// authorised file), so the printout shows what the XML says: its taxes, CSTs and totals are
// never computed again apart from it. Without widgets or database.
#include "platform/db/FieldType.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <vector>

namespace nfe {

enum class VersaoDoDanfe { V2, V3 };

struct ColunaDoDanfe {
    const char *Nome;        // UTF-8, as the stored models name it
    db::FieldType Tipo;
    bool SoNaV3 = false;     // the older form has no such column
};

// The columns of the report datasets "Movimento" and "Itens", in order.
std::vector<ColunaDoDanfe> ColunasDoMovimento(VersaoDoDanfe versao);
std::vector<ColunaDoDanfe> ColunasDosItens(VersaoDoDanfe versao);
std::vector<ColunaDoDanfe> ColunasDasReferencias();

// What the invoice text gives the print: the header (`Movimento` without the record's own
// columns, which the data form adds), the items in the text's order, the referenced
// documents and, for an NFC-e, the QR code's text and the consultation address.
struct NotaParaDanfe {
    QVariantMap Movimento;
    std::vector<QVariantMap> Itens;
    std::vector<QVariantMap> Referencias;
    QString QrCode, UrlChave;
};

// Raises std::runtime_error naming the fault when the text is no NF-e.
NotaParaDanfe LerNotaParaDanfe(const QByteArray &xml, VersaoDoDanfe versao = VersaoDoDanfe::V3);

// The items ordered by `xProd` (without regard to case or accents; ties keep the text's order)
// or left in the text's order, which is the items' key order.
void OrdenarItens(std::vector<QVariantMap> &itens, bool alfabetica);

// The 35 digits of the contingency bar code: state (2), emission type (1), issuer's CNPJ (14),
// the invoice value without its point left-padded with zeros to 14, "1"/"2" for ICMS and for
// ST ICMS above zero, and the day of issue (2). `vNF`, `vICMS` and `vST` are the text's own.
QString DadosNFeDeContingencia(const QString &cUF, const QString &tpEmis, const QString &cnpj, const QString &vNF,
                               const QString &vICMS, const QString &vST, int dia);
// Its check digit by the access key's modulo-11 rule; -1 when it is not all digits.
int DigitoDosDadosNFe(const QString &dados);

// The kind the print treats a document as: a receivable "Simples faturamento" is "NF vinculada a
// ECF" for CFOP 5929 without a reversed exit, and "Nota complementar de valor" with one.
QString TipoParaImpressao(bool receber, const QString &tipo, bool temSaidaEstornada, const QString &codfis);

// `DescricaoModFrete`: six texts on the current form, four on the older one.
QString DescricaoModFrete(VersaoDoDanfe versao, const QString &modFrete);

// The 44 digits through the mask "00.00.00.00.00.000.000/0000-00-000.000.000-000-000.000.000-0".
QString ChaveFormatada(const QString &chave44);

// A number with its mask by its digits: 14 a CNPJ "00.000.000/0000-00", 11 a CPF
// "000.000.000-00", 9 an invoice number "000.000.000", a postcode (8) "00.000-000"; as it stands
// otherwise.
QString Mascarado(const QString &numero, bool cep = false);
// The 44 digits in eleven groups of four, separated by blanks.
QString ChaveEmGrupos(const QString &chave44);
// The NFC-e's consumer: "CONSUMIDOR NÃO IDENTIFICADO" without CNPJ or CPF, else "CONSUMIDOR", the
// document with its mask and the address.
QString LinhaDoConsumidor(const QVariantMap &movimento);

// Where the older print differs from the current one.
struct DiferencaDoDanfe {
    const char *Ponto;
    const char *V3;
    const char *V2;
};
const std::vector<DiferencaDoDanfe> &DiferencasV2V3();

}

#pragma once
// The price formation of a product (the "Preços" tab, with one installation option): the net
// purchase price after successive discounts, the margin a typed price gives, and the retail and
// wholesale prices the margins give; and the copy of the prices into the sister database, the
// company's second database on the same server, which itself refuses to create products.
#include <QString>
#include <QVariant>

class TEdicaoProduto;
namespace db {
class Connection;
}

namespace pd {

// The sister database, by name on the company's server.
inline const QString kBaseIrma = QStringLiteral("PUD");

struct TFormacaoDePreco {
    double compra = 0, desconto1 = 0, desconto2 = 0, desconto3 = 0, adicional = 0, margem = 0, margemAtacado = 0;
};
struct TPrecosDaFormacao {
    double base = 0, varejo = 0, atacado = 0;
};

// Each positive discount off what the one before left: 100 with 10 and 10 is 81.
double PrecoLiquidoDeCompra(const TFormacaoDePreco &f);
// The margin over the net purchase price a price gives, to 2 places; 0 when the purchase price
// or the price is not positive, or when the discounts leave nothing of the purchase price.
double MargemDoPreco(const TFormacaoDePreco &f, double preco);
// Base: the net purchase price plus a positive `adicional`; each price the base raised by its
// positive margin, rounded to whole units.
TPrecosDaFormacao PrecosDasMargens(const TFormacaoDePreco &f);

// The sister database made reachable on the company connection; false when the server has none.
bool LigarBaseIrma(db::Connection &empresa);
// Inside the save: the seven price columns of the product copied into the sister's row of the
// same number when any of them differs there; a product the sister lacks is not made. True when
// the row was changed.
bool ReplicarPrecos(db::Connection &empresa, const QVariant &numref);

// The "Preços" tab's controls and the handlers of its columns, and the refusal of a new product
// in the sister database; registered once with the product editor.
void RegistrarPrecosDoProduto();
// Raised before the save: a new product in the sister database.
void RecusarProdutoNaBaseIrma(TEdicaoProduto &editor);
// After the product and its details are saved, in the same transaction.
void AposGravarPrecos(TEdicaoProduto &editor);

}

#include "Sf/impostos/PedeCalculoSeguro.h"

#include "Repositorio/core/Numeros.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const char *const kColunas[] = {"NUMDOC", "SERDOC", "DATAEMI", "VALOR", "ChaveNFE"};
const char *const kTitulos[] = {"Número", "Série", "Emissão", "Valor", "Chave da NF-e"};
constexpr int kValor = 3;

} // namespace

TPedeCalculoSeguro::TPedeCalculoSeguro(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeCalculoSeguro"));
    setWindowTitle(QString::fromUtf8("Notas fiscais transportadas - Dados para cálculo do seguro"));
    auto *layout = new QVBoxLayout(this);
    grdDocumentos = new QTableWidget(0, int(std::size(kColunas)), this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    QStringList titulos;
    for (const char *t : kTitulos)
        titulos << QString::fromUtf8(t);
    grdDocumentos->setHorizontalHeaderLabels(titulos);
    grdDocumentos->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdDocumentos, 1);
    auto *campos = new QFormLayout;
    edtPercSeguro = new QLineEdit(this);
    edtPercSeguro->setObjectName(QStringLiteral("edtPercSeguro"));
    campos->addRow(QStringLiteral("Porcentual do seguro"), edtPercSeguro);
    layout->addLayout(campos);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(560, 320);
}

double TPedeCalculoSeguro::CarregarDocumentos(db::Dataset &origens)
{
    grdDocumentos->setRowCount(0);
    double soma = 0;
    if (!origens.isActive())
        return 0;
    for (origens.first(); !origens.eof(); origens.next()) {
        const int linha = grdDocumentos->rowCount();
        grdDocumentos->insertRow(linha);
        for (int c = 0; c < int(std::size(kColunas)); ++c) {
            const db::Field *f = origens.findField(QString::fromLatin1(kColunas[c]));
            grdDocumentos->setItem(linha, c, new QTableWidgetItem(f ? f->asString() : QString()));
        }
        if (const db::Field *v = origens.findField(QStringLiteral("VALOR")))
            soma += v->asFloat();
    }
    return soma;
}

double TPedeCalculoSeguro::DevolverDocumentos(db::Dataset &origens) const
{
    double soma = 0;
    const int linhas = grdDocumentos->rowCount();
    origens.first();
    for (int l = 0; l < linhas; ++l) {
        if (origens.eof())
            origens.append();
        else
            origens.edit();
        for (int c = 0; c < int(std::size(kColunas)); ++c) {
            db::Field *f = origens.findField(QString::fromLatin1(kColunas[c]));
            const QTableWidgetItem *item = grdDocumentos->item(l, c);
            const QString texto = item ? item->text().trimmed() : QString();
            if (!f)
                continue;
            if (c == kValor)
                f->setValue(TextoParaNumero(texto));
            else if (texto.isEmpty())
                f->clear();
            else
                f->setValue(texto);
        }
        soma += origens.fieldByName(QStringLiteral("VALOR")).asFloat();
        origens.post();
        origens.next();
    }
    while (origens.recordCount() > linhas) {
        origens.last();
        origens.remove();
    }
    return soma;
}

double TPedeCalculoSeguro::Percentual() const
{
    return TextoParaNumero(edtPercSeguro->text());
}

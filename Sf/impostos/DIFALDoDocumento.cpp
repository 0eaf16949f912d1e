// The DIFAL payable of a sale follows the items: its value is theirs, its due date the sale's
// and its category the company's, and a value typed over it is put back.
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Field.h"

#include <QPointer>

#include <cmath>
#include <memory>

using namespace sf;
using namespace sf::leitura;

namespace {

bool Perguntar(const QString &texto) { return MensagemPergunta(texto, 4 | 0x100) == 6; }

} // namespace

void TEdicaoDocFinanceiro::LigarDIFAL()
{
    db::Dataset *difal = nullptr;
    for (db::Dataset *d : DataSetsDaJanela())
        if (d->name().compare(QStringLiteral("qryDIFAL"), Qt::CaseInsensitive) == 0)
            difal = d;
    if (!difal)
        return;
    const QPointer<TEdicaoDocFinanceiro> eu(this);
    const std::shared_ptr<const bool> vivo = vivo_;
    difal->afterOpen.chain([eu, vivo](db::Dataset &d) {
        if (*vivo && eu)
            eu->qryDIFALAfterOpen(d);
    });
    if (difal->isActive())
        qryDIFALAfterOpen(*difal);
}

void TEdicaoDocFinanceiro::qryDIFALAfterOpen(db::Dataset &difal)
{
    // the fields are made again at every open
    if (db::Field *valor = difal.findField(QStringLiteral("VALORLCTO"))) {
        const QPointer<TEdicaoDocFinanceiro> eu(this);
        const std::shared_ptr<const bool> vivo = vivo_;
        valor->onChange.chain([eu, vivo](db::Field &campo) {
            if (*vivo && eu)
                eu->qryDIFALVALORLCTOChange(&campo);
        });
    }
    if (!Nulo(difal, "FORNECEDOR"))
        DestinoDIFAL = Numero(difal, "FORNECEDOR");
}

void TEdicaoDocFinanceiro::qryDIFALVALORLCTOChange(db::Field *campo)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("qryDIFALVALORLCTOChange"), Interativo);
    db::Dataset *difal = campo ? &campo->dataset() : nullptr;
    if (!execucao || !difal)
        return;
    const double v = TotalDIFALDosItens();
    const double w = campo->asFloat();
    const bool temDIFAL = TemDIFAL(true);
    db::Dataset *categoria = Conjunto(QStringLiteral("qryDIFALev"));
    if (!ValorPositivo(w)) {
        if (temDIFAL && ValorPositivo(v)
            && !Perguntar(QStringLiteral("Ao zerar o valor, não será gerada a despesa referente ao DIFAL. Você confirma a exclusão desta despesa?"))) {
            campo->setValue(v);
            return;
        }
        if (db::Field *vencimento = difal->findField(QStringLiteral("DATAVENC")); vencimento && !vencimento->isNull())
            vencimento->clear();
        if (categoria && categoria->isActive()) {
            if (categoria->state() == db::DatasetState::Insert)
                categoria->cancel();
            else if (!categoria->isEmpty())
                categoria->remove();
        }
        if (!TemDIFAL(false))
            LimparDIFALDosItens();
        return;
    }
    if (!temDIFAL) {
        MensagemAdvertencia(QStringLiteral("O valor do DIFAL é calculado em função dos itens e não pode ser alterado"));
        campo->clear();
        return;
    }
    if (NaoZero(w - v)) {
        MensagemAdvertencia(QStringLiteral("O valor do DIFAL é calculado em função dos itens e não pode ser alterado"));
        campo->setValue(v);
        return;
    }
    if (Nulo(*difal, "DATAVENC"))
        difal->fieldByName(QStringLiteral("DATAVENC")).setValue(Valor(TabelaEdicao, "DATAEMI"));
    if (categoria) {
        if (!categoria->isActive())
            categoria->open();
        if (Texto(*categoria, "CONTAEV").trimmed().isEmpty()) {
            categoria->edit();
            categoria->fieldByName(QStringLiteral("CONTAEV")).setValue(Parametro("CatDIFAL"));
        }
    }
}

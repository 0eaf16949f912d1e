// The tyre sold by a document: the history id the tyre window writes into an item's
// complement, and the link of that history row to the sale.
#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

namespace sf {

QString ExtrairIdHistoricoPneu(const QString &texto, const QString &titulo)
{
    if (titulo != u"Id Histórico")
        return {};
    const qsizetype abre = texto.indexOf(u'(');
    const qsizetype fecha = abre < 0 ? -1 : texto.indexOf(u')', abre + 1);
    return fecha < 0 ? QString() : texto.mid(abre + 1, fecha - abre - 1).trimmed();
}

QString MontarDescricaoPneu(const db::Dataset &pneus)
{
    const auto peca = [&pneus](const char *campo) {
        const db::Field *f = pneus.findField(QString::fromUtf8(campo));
        return f ? f->asString().trimmed() : QString();
    };
    // an empty piece takes its blank away with it
    QString texto = QStringLiteral("Pneu ") + peca("Código") + u'(' + peca("Id Histórico") + u')';
    for (const char *campo : {"Marca", "Modelo", "Dimensão", "Construção"})
        if (const QString p = peca(campo); !p.isEmpty())
            texto += u' ' + p;
    return texto;
}

void VincularPneuAVenda(const QString &idHistorico, int venda)
{
    // The complement is free text: only a number naming a history row no sale has taken links.
    bool numero = false;
    const int id = idHistorico.toInt(&numero);
    int vinculados = 0;
    if (numero && id > 0 && ModuloDados) {
        db::Params p;
        p.parseFrom(QStringLiteral("update PneuHis set ID_DOCRECIT=:VENDA where ID_PneuHis=:ID and ID_DOCRECIT is null"));
        p.byName(QStringLiteral("VENDA")).setValue(venda);
        p.byName(QStringLiteral("ID")).setValue(id);
        vinculados = ModuloDados->Empresa.execute(QStringLiteral("update PneuHis set ID_DOCRECIT=:VENDA where ID_PneuHis=:ID and ID_DOCRECIT is null"), p);
    }
    if (vinculados != 1)
        throw EErro(QString::fromUtf8("O histórico de pneu \"%1\" não existe ou já está vinculado a outra venda.").arg(idHistorico));
}

} // namespace sf

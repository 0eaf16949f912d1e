/*
 * Turns menu arguments or a parameter list into the side, kind and mode an editor opens with, and
 * finds the menu items that match those three. Both directions resolve through LadoDaTabela and
 * TipoDocumentoFinanceiro, so items are matched by the rules that open them.
 */
#include "Sf/editor/ArgumentosDoEditor.h"

#include "Repositorio/core/ParametrosDaRotina.h"
#include "Sf/itens/ItensDeDocumento.h"

#include <algorithm>

namespace sf {

ArgumentosDoEditor ArgumentosDoMenu(const QString &tabela, const QString &grupo, const QString &modulo, const QString &nome)
{
    ArgumentosDoEditor a;
    a.LadoDoDocumento = LadoDaTabela(tabela);
    a.Modo = grupo == QLatin1String("Cadastro") ? 2 : 1;
    a.Tipo = TipoDocumentoFinanceiro(modulo, nome);
    return a;
}

ArgumentosDoEditor ArgumentosPorNome(const QVariantList &parametros, int quantidade)
{
    // Holds the count to the list's real size so the indexed reads below stay in range: 5 over a
    // list of 3 becomes 3.
    quantidade = std::clamp(quantidade, 0, int(parametros.size()));
    ArgumentosDoEditor a;
    QString tabela = QStringLiteral("DOCPAG");
    QString modulo = QStringLiteral("SF");
    if (quantidade >= 1)
        tabela = parametros[0].toString();
    if (quantidade >= 2)
        modulo = parametros[1].toString();
    a.LadoDoDocumento = LadoDaTabela(tabela);
    if (quantidade >= 3)
        a.Tipo = TipoDocumentoFinanceiro(modulo, parametros[2].toString());
    if (quantidade >= 4) {
        if (ObterValorDoParametro(QStringLiteral("Modo"), parametros, quantidade, 3) == QString::fromUtf8("Manutenção"))
            a.Modo = 2;
        bool ok = false;
        const int chave = ObterValorDoParametro(QStringLiteral("NUMINT"), parametros, quantidade, 3).trimmed().toInt(&ok);
        // Text that is not a number gives -1, not the 0 toInt leaves, because 0 opens the dialog
        // without a document.
        a.Chave = ok ? chave : -1;
    }
    return a;
}

std::vector<TIdDoItem> ItensDoEditor(int tipo, Lado lado, int modo)
{
    std::vector<TIdDoItem> itens;
    for (const ItemDeDocumento &i : ItensDeDocumento()) {
        if (i.Modo() != modo || LadoDaTabela(QString::fromUtf8(i.Tabela)) != lado)
            continue;
        if (TipoDocumentoFinanceiro(QString::fromUtf8(i.Modulo), QString::fromUtf8(i.NomeDoTipo)) == tipo)
            itens.push_back(i.Item);
    }
    return itens;
}

} // namespace sf

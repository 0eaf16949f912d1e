#include "Sf/RegistroSf.h"

#include "Repositorio/forms/CriarForm.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "Sf/ItensDeDocumento.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/Menu.h"

#include <vector>

void RegistrarSf()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("Sf"));
    std::vector<TAcaoDoModulo> acoes;
    for (const sf::ItemDeDocumento &i : sf::ItensDeDocumento()) {
        const sf::ItemDeDocumento *item = &i;
        acoes.emplace_back(i.Item, [item](const TPedidoDoMenu &pedido) {
            sf::AbrirEdicaoDocFinanceiro(QString::fromUtf8(item->Tabela), QString::fromUtf8(item->Grupo),
                                         QString::fromUtf8(item->Modulo), QString::fromUtf8(item->NomeDoTipo),
                                         pedido.Solicitante());
        });
    }
    RegistrarAcoesDoModulo(QStringLiteral("Sf"), std::span<const TAcaoDoModulo>(acoes));
    RegistrarCriadorDeForm(QStringLiteral("EdicaoDocFinanceiro"),
                           [](QObject *, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               return sf::EdicaoDocFinanceiro(parametros, quantidade);
                           });
}

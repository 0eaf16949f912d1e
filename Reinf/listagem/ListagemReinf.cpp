#include "Reinf/listagem/ListagemReinf.h"

#include "Reinf/eventos/Servicos.h"

namespace reinf {

std::vector<LinhaDaListagem> ListagemReinf(db::Connection &conexao, const QString &matriz, const QDate &mes)
{
    std::vector<LinhaDaListagem> r;
    const struct {
        LadoDosServicos Lado;
        const char *Origem;
    } lados[] = {{LadoDosServicos::Prestados, "Serviços Prestados - Evento R2020"}, {LadoDosServicos::Tomados, "Serviços Tomados - Evento R2010"}};
    for (const auto &l : lados)
        for (const ParticipanteDosServicos &p : ParticipantesDoMes(conexao, l.Lado, matriz, mes))
            for (const NotaDeServico &n : p.Notas) {
                bool primeira = true;
                for (const ServicoDaNota &s : n.Servicos) {
                    LinhaDaListagem x;
                    x.Origem = QString::fromUtf8(l.Origem);
                    x.CNPJ = p.Inscricao;
                    x.Nome = p.Nome;
                    x.Documento = n.Codigo;
                    x.Numero = n.Numero;
                    x.Serie = n.Serie;
                    x.Emissao = QDate::fromString(n.Emissao, QStringLiteral("yyyy-MM-dd"));
                    // a document of two service types is one document: its total counts once
                    x.ValorBruto = primeira ? n.Total : 0;
                    x.TotalDoDocumento = n.Total;
                    x.Servico = s.TipoDeServico;
                    x.Descricao = s.Descricao;
                    x.Base = s.Base;
                    x.Retencao = s.Retido;
                    primeira = false;
                    r.push_back(x);
                }
            }
    return r;
}

TotaisDaListagem TotaisDaOrigem(const std::vector<LinhaDaListagem> &linhas, const QString &origem, const QString &cnpj)
{
    TotaisDaListagem t;
    for (const LinhaDaListagem &l : linhas)
        if (l.Origem == origem && (cnpj.isEmpty() || l.CNPJ == cnpj)) {
            t.ValorBruto += l.ValorBruto;
            t.Base += l.Base;
            t.Retencao += l.Retencao;
        }
    return t;
}

}

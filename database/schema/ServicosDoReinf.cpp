/*
 * Keeps the service types as a table built once and derives from it a script of guarded INSERT
 * statements, one line per row, joined into a single text. Because the script is made from the
 * table, a row added or corrected there reaches it with no second edit. Both live in local
 * statics, so what the functions hand out stays valid until the program ends.
 */
#include "database/schema/ServicosDoReinf.h"

#include <string>

namespace database::esquema {

const std::vector<TipoDeServicoDoReinf> &TiposDeServicoDoReinf()
{
    // The descriptions are pasted between single quotes by the insertion below, so a text with an
    // apostrophe would have to carry it doubled.
    static const std::vector<TipoDeServicoDoReinf> tipos{
        {"100000001", "Limpeza, conservação ou zeladoria"},
        {"100000002", "Vigilância ou segurança"},
        {"100000003", "Construção civil"},
        {"100000004", "Serviços de natureza rural"},
        {"100000005", "Digitação"},
        {"100000006", "Preparação de dados para processamento"},
        {"100000007", "Acabamento"},
        {"100000008", "Embalagem"},
        {"100000009", "Acondicionamento"},
        {"100000010", "Cobrança"},
        {"100000011", "Coleta ou reciclagem de lixo ou de resíduos"},
        {"100000012", "Copa"},
        {"100000013", "Hotelaria"},
        {"100000014", "Corte ou ligação de serviços públicos"},
        {"100000015", "Distribuição"},
        {"100000016", "Treinamento e ensino"},
        {"100000017", "Entrega de contas e de documentos"},
        {"100000018", "Ligação de medidores"},
        {"100000019", "Leitura de medidores"},
        {"100000020", "Manutenção de instalações, de máquinas ou de equipamentos"},
        {"100000021", "Montagem"},
        {"100000022", "Operação de máquinas, de equipamentos e de veículos"},
        {"100000023", "Operação de pedágio ou de terminal de transporte"},
        {"100000024", "Operação de transporte de passageiros"},
        {"100000025", "Portaria, recepção ou ascensorista"},
        {"100000026", "Recepção, triagem ou movimentação de materiais"},
        {"100000027", "Promoção de vendas ou de eventos"},
        {"100000028", "Secretaria e expediente"},
        {"100000029", "Saúde"},
        {"100000030", "Telefonia ou telemarketing"},
        {"100000031", "Trabalho temporário na forma da Lei nº 6.019, de janeiro de 1974"},
    };
    return tipos;
}

const char *InsercaoDosTiposDeServicoDoReinf()
{
    // The lambda runs once, at the first call; keeping the string static is what lets c_str() be
    // returned.
    static const std::string sql = [] {
        std::string s;
        // For the first row the guard asks for '100000001': once it is there the SELECT yields no
        // row, so running the script twice adds nothing.
        for (const TipoDeServicoDoReinf &t : TiposDeServicoDoReinf())
            s += std::string("INSERT INTO {s}.cod_ser_reinf (\"CÓDIGO\", \"Descrição\") SELECT '") + t.codigo + "', '" + t.descricao +
                 "' WHERE NOT EXISTS (SELECT 1 FROM {s}.cod_ser_reinf WHERE \"CÓDIGO\" = '" + t.codigo + "');\n";
        return s;
    }();
    return sql.c_str();
}

}

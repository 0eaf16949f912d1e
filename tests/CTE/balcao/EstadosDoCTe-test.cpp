// The desk's statuses and their texts, the listed contingency, and the controls each status
// leaves on for the selected row, as tables of cases.
#include "CTE/balcao/EstadosDoCTe.h"

#include <gtest/gtest.h>

namespace {

using cte::Controle;

// Indexed by the number of a control, so the names must stand in the order of cte::Controle, with
// one for each index below cte::kQuantidadeDeControles: a control added there needs its name added
// here at the same place.
const char *const kNomes[] = {"Gerar", "Contingência", "Enviar", "Buscar Resultado", "Consultar CTe", "Cancelar CTe", "Carta de Correção",
                              "Imprimir Carta de Correção", "Gerar procCTe", "DACTE", "Pré-visualizar DACTE", "Enviar E-mail CTe"};

// Joins the names in index order, so an expected text must list its controls in the order of
// kNomes, parted by ", ". With no control on, the result is an empty string, as for status "55".
std::string Ligados(const cte::EstadoDosControles &e)
{
    std::string r;
    for (int i = 0; i < cte::kQuantidadeDeControles; ++i)
        if (e.Ligados[i])
            r += std::string(r.empty() ? "" : ", ") + kNomes[i];
    return r;
}

TEST(EstadosDoCTe, StatusETextos)
{
    ASSERT_EQ(cte::StatusDoBalcao().size(), 9u);
    ASSERT_EQ(cte::BotoesPorStatus().size(), 10u); // "8" has no text but has its controls
    const struct {
        const char *Status, *Texto;
    } casos[] = {{"0", "Não Gerado"}, {"1", "Gerado"}, {"2", "Assinado"}, {"3", "Validado"}, {"4", "Em processamento"},
                 {"5", "Autorizado"}, {"6", "Cancelado"}, {"7", "Denegado"}, {"9", "Erro no processamento"}, {"8", ""}, {"55", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(cte::TextoDoStatus(QString::fromLatin1(c.Status)).toStdString(), c.Texto) << c.Status;
    // An empty mark reads as "N" and the plain mark "S" is listed as "2"; a digit is listed as it
    // stands.
    const struct {
        const char *Marca, *Listada;
    } marcas[] = {{"N", "N"}, {"", "N"}, {"S", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}};
    for (const auto &m : marcas)
        EXPECT_EQ(cte::ContingenciaListada(QString::fromLatin1(m.Marca)).toStdString(), m.Listada) << m.Marca;
}

TEST(EstadosDoCTe, ControlesPorStatusEPelaLinha)
{
    // Neighbouring rows differ in few fields, to show what each one changes. With status "0" and
    // number 0, turning NumerarNotas on adds "Gerar" and "Contingência". With status "1", the mark
    // "S" takes "Gerar" away and adds "DACTE". With status "5", two correction letters add only
    // their printing.
    const struct {
        const char *Status, *Contingencia;
        qint64 Numint, Numdoc;
        int CCe;
        bool NumerarNotas;
        const char *Ligados;
    } casos[] = {
        {"0", "N", 5, 0, 0, false, "Pré-visualizar DACTE"},
        {"0", "N", 5, 0, 0, true, "Gerar, Contingência, Pré-visualizar DACTE"},
        {"", "N", 0, 12, 0, false, "Gerar, Contingência"},
        {"1", "S", 5, 12, 0, false, "Contingência, Enviar, DACTE, Pré-visualizar DACTE"},
        {"1", "N", 5, 12, 0, false, "Gerar, Contingência, Enviar, Pré-visualizar DACTE"},
        {"2", "N", 5, 12, 0, false, "Gerar, Contingência, Pré-visualizar DACTE"},
        {"3", "N", 5, 12, 1, false, "Gerar, Contingência, Enviar, Imprimir Carta de Correção, Pré-visualizar DACTE"},
        {"4", "N", 5, 12, 1, true, "Buscar Resultado, Consultar CTe"},
        {"5", "N", 5, 12, 0, false, "Consultar CTe, Cancelar CTe, Carta de Correção, Gerar procCTe, DACTE, Enviar E-mail CTe"},
        {"5", "N", 5, 12, 2, false,
         "Consultar CTe, Cancelar CTe, Carta de Correção, Imprimir Carta de Correção, Gerar procCTe, DACTE, Enviar E-mail CTe"},
        {"6", "N", 5, 12, 2, true, "Consultar CTe"},
        {"7", "N", 5, 12, 0, true, "Consultar CTe"},
        {"9", "N", 5, 12, 2, false, "Gerar, Contingência, Consultar CTe"},
        {"9", "3", 5, 12, 0, false, "Contingência, Consultar CTe"},
        {"8", "N", 5, 12, 0, true, "Buscar Resultado, Consultar CTe"},
        {"55", "N", 5, 12, 0, true, ""},
    };
    for (const auto &c : casos) {
        cte::LinhaDoBalcao l;
        l.StatusInterno = QString::fromLatin1(c.Status);
        l.Contingencia = QString::fromLatin1(c.Contingencia);
        l.NUMINT = c.Numint;
        l.NUMDOC = c.Numdoc;
        l.CCeNumeroCorrecao = c.CCe;
        const auto e = cte::ControlesDaLinha(l, c.NumerarNotas);
        EXPECT_EQ(Ligados(e), c.Ligados) << "status " << c.Status << " contingência " << c.Contingencia;
        // The numbering box depends on the number alone, whatever the status: number 0 leaves it
        // on, number 12 turns it off.
        EXPECT_EQ(e.NumerarNotas, c.Numdoc < 1);
    }
}

} // namespace

// tessela-menu <menu.txt> <saida.cpp> <saida.h>: writes the menu table as a static C++ array
// and one constant per item, so that code naming an item that does not exist fails to compile.
// The table is checked here, so a broken row stops the build instead of the program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Linha {
    std::vector<std::string> campos;
    int numero = 0;
};

std::vector<std::string> separar(const std::string &linha)
{
    std::vector<std::string> campos;
    std::string atual;
    for (char c : linha) {
        if (c == '\t') {
            campos.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    campos.push_back(atual);
    return campos;
}

std::string minusculas(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

std::string literal(const std::string &s)
{
    std::string r = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            r += buf;
        } else {
            r += char(c);
        }
    }
    return r + "\"";
}

bool inteiro(const std::string &s, int minimo, int maximo)
{
    if (s.empty())
        return false;
    std::size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size())
        return false;
    for (std::size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9')
            return false;
    long v = std::stol(s);
    return v >= minimo && v <= maximo;
}

bool identificador(const std::string &s)
{
    if (s.empty() || (s[0] >= '0' && s[0] <= '9'))
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// A routine's name, qualified or not ("TEdicaoTabelaEmGrid::Mostrar").
bool nomeDeRotina(const std::string &s)
{
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fim = s.find("::", inicio);
        if (!identificador(s.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio)))
            return false;
        if (fim == std::string::npos)
            return true;
        inicio = fim + 2;
    }
}

// Rewritten only when it changes, so an edit of the notes does not rebuild its users.
bool gravarSeMudou(const char *caminho, const std::string &novo)
{
    {
        std::ifstream antigo(caminho, std::ios::binary);
        std::ostringstream atual;
        atual << antigo.rdbuf();
        if (antigo && atual.str() == novo)
            return true;
    }
    const std::filesystem::path pasta = std::filesystem::path(caminho).parent_path();
    if (!pasta.empty())
        std::filesystem::create_directories(pasta);
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    arquivo << novo;
    return bool(arquivo);
}

// The modules that register the actions of their items.
const std::set<std::string> kModulos = {"Repositorio", "mainwindow", "masterdata", "Sf", "CM", "sales", "PD",
                                        "fiscal", "NFE", "NFE2G", "NFSENacional", "NFSEPBH", "CTE", "Cb",
                                        "fleet", "assets", "works", "Reinf", "dbtools"};

enum Coluna { Nome, Legenda, Pai, Tag, Dica, Atalho, Forma, Modulo, Acao, Notas, Colunas };

const char *const kMenusPrincipais[] = {"Menu", "MenuSF", "MenuBO", "MenuPT", "MenuCR", "MenuSV", "MenuCD",
                                         "MenuCS", "MenuES", "MenuVS", "MenuTS", "MenuAI", "MenuLI", "MenuPO",
                                         "MenuAS", "MenuAO", "MenuOB", "MenuPN", "MenuAB", "MenuMT"};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "uso: tessela-menu <menu.txt> <saida.cpp> <saida.h>\n";
        return 2;
    }
    std::ifstream entrada(argv[1], std::ios::binary);
    if (!entrada) {
        std::cerr << argv[1] << ": não foi possível abrir\n";
        return 1;
    }
    std::vector<Linha> linhas;
    std::string texto;
    int numero = 0;
    int erros = 0;
    auto erro = [&](int n, const std::string &msg) {
        std::cerr << argv[1] << ":" << n << ": " << msg << "\n";
        ++erros;
    };
    while (std::getline(entrada, texto)) {
        ++numero;
        if (!texto.empty() && texto.back() == '\r')
            texto.pop_back();
        if (texto.empty() || texto[0] == '#')
            continue;
        Linha l{separar(texto), numero};
        if (l.campos.size() > std::size_t(Colunas))
            erro(numero, "mais de 10 colunas");
        l.campos.resize(Colunas);
        linhas.push_back(std::move(l));
    }

    std::set<std::string> nomes;
    for (const char *m : kMenusPrincipais)
        nomes.insert(minusculas(m));
    std::map<std::string, const Linha *> porNome;
    for (const Linha &l : linhas) {
        const auto &c = l.campos;
        if (c[Nome].empty() || c[Legenda].empty())
            erro(l.numero, "nome e legenda são obrigatórios");
        else if (!identificador(c[Nome]))
            erro(l.numero, "nome não é um identificador: " + c[Nome]);
        if (!nomes.insert(minusculas(c[Nome])).second)
            erro(l.numero, "nome repetido: " + c[Nome]);
        porNome.emplace(c[Nome], &l);
        if (!inteiro(c[Tag], -32768, 32767))
            erro(l.numero, "Tag não numérico: " + c[Tag]);
        if (!c[Forma].empty() && !inteiro(c[Forma], 1, 7))
            erro(l.numero, "forma desconhecida: " + c[Forma]);
        if (!c[Modulo].empty() && !kModulos.count(c[Modulo]))
            erro(l.numero, "módulo desconhecido: " + c[Modulo]);
        if (!c[Acao].empty() && !nomeDeRotina(c[Acao]))
            erro(l.numero, "ação não é um identificador: " + c[Acao]);
        // Submenus, separators and empty handlers run nothing; every other handler runs an action.
        if (c[Forma].empty() || c[Forma] == "5") {
            if (!c[Acao].empty())
                erro(l.numero, "ação num item sem manipulador: " + c[Acao]);
            if (c[Forma].empty() && !c[Modulo].empty())
                erro(l.numero, "módulo num item sem manipulador: " + c[Modulo]);
        } else if (c[Modulo].empty() || c[Acao].empty()) {
            erro(l.numero, "item com manipulador sem módulo ou sem ação");
        }
    }
    for (const Linha &l : linhas)
        if (!nomes.count(minusculas(l.campos[Pai])))
            erro(l.numero, "pai inexistente: " + l.campos[Pai]);
    // A forwarding item runs the handler of another item, named exactly; a chain of them must end.
    for (const Linha &l : linhas) {
        if (l.campos[Forma] != "6" || l.campos[Acao].empty())
            continue;
        std::set<const Linha *> vistos{&l};
        for (const Linha *atual = &l; atual->campos[Forma] == "6";) {
            const auto alvo = porNome.find(atual->campos[Acao]);
            if (alvo == porNome.end()) {
                erro(l.numero, "encaminha para um item inexistente: " + atual->campos[Acao]);
                break;
            }
            if (alvo->second->campos[Forma].empty()) {
                erro(l.numero, "encaminha para um item sem manipulador: " + atual->campos[Acao]);
                break;
            }
            if (!vistos.insert(alvo->second).second) {
                erro(l.numero, "encaminhamento circular: " + atual->campos[Acao]);
                break;
            }
            atual = alvo->second;
        }
    }
    if (erros)
        return 1;

    std::ostringstream saida;
    saida << "// Generated by tessela-menu from data/menu/menu.txt; edit that file instead.\n"
             "#include \"mainwindow/servicos/Menu.h\"\n\n"
             "namespace {\n"
             "constexpr TItemDeMenu kTabelaDoMenu[] = {\n";
    for (const Linha &l : linhas) {
        const auto &c = l.campos;
        saida << "    {" << literal(c[Nome]) << ", " << literal(c[Legenda]) << ", " << literal(c[Pai]) << ", "
              << c[Tag] << ", " << literal(c[Dica]) << ", " << literal(c[Atalho]) << ", TFormaDoManipulador("
              << (c[Forma].empty() ? "0" : c[Forma]) << "), " << literal(c[Modulo]) << ", " << literal(c[Acao])
              << "},\n";
    }
    saida << "};\n}\n\n"
             "std::span<const TItemDeMenu> ItensDoMenu()\n{\n    return kTabelaDoMenu;\n}\n";

    std::ostringstream itens;
    itens << "// Generated by tessela-menu from data/menu/menu.txt; edit that file instead.\n"
             "#pragma once\n"
             "#include \"mainwindow/servicos/IdDoItem.h\"\n\n"
             "namespace itm {\n";
    for (std::size_t i = 0; i < linhas.size(); ++i)
        itens << "inline constexpr TIdDoItem " << linhas[i].campos[Nome] << "{" << i << "};\n";
    itens << "}\n";

    return gravarSeMudou(argv[2], saida.str()) && gravarSeMudou(argv[3], itens.str()) ? 0 : 1;
}

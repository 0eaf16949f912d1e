// tessela-menu <menu.txt> <instrucoes.txt> <saida.cpp> <saida.h>: writes the menu table as a
// static C++ array, the arguments of its generic actions (browse, listing, grid edit, financial
// documents and their cancellation picker) as a
// second one, and one constant per item, so that code naming an item that does not exist fails
// to compile. The table is checked here, so a broken row stops the build instead of the program.
#include <cstdint>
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

// The fields of one row and its line number in menu.txt, counted from 1 with comments and blank
// lines included, so that messages point at the right place.
struct Linha {
    std::vector<std::string> campos;
    int numero = 0;
};

// Empty fields are kept, because a field's position is its meaning: "a", two tabs and "b" give
// "a", "" and "b". A line without tabs gives one field.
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

// Folds ASCII letters only, whatever the locale, and leaves the bytes of accented letters alone.
// That is enough for item names, which identificador limits to ASCII.
std::string minusculas(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// Writes a text as a C++ string literal, quotes included. Bytes from 0x80 up pass through, so
// UTF-8 stays readable in the generated source.
std::string literal(const std::string &s)
{
    std::string r = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += char(c);
        } else if (c < 0x20) {
            char buf[8];
            // An octal escape ends after three digits, so a digit that follows is not drawn into
            // it: CR and then "1" become \0151, read as \015 and "1". A hexadecimal escape would
            // run on.
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            r += buf;
        } else {
            r += char(c);
        }
    }
    return r + "\"";
}

// The UTF-16 length of a UTF-8 text; -1 when it is not UTF-8.
int tamanhoEmUtf16(const std::string &s)
{
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of the sequence: 0xxxxxxx is one byte, 110xxxxx two,
        // 1110xxxx three and 11110xxx four. Anything else, such as a stray continuation byte,
        // gives 0 and is refused.
        const std::size_t bytes = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Checking the end here keeps the loop below from reading past the text when its last
        // sequence is cut short.
        if (bytes == 0 || i + bytes > s.size())
            return -1;
        for (std::size_t k = 1; k < bytes; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
                return -1;
        // A four-byte sequence lies outside the basic plane and takes a surrogate pair, two units;
        // the shorter ones take one. "é" is two bytes but counts 1.
        n += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return n;
}

// A text as the program reads it without converting it: a UTF-16 literal and its length.
std::string textoGerado(const std::string &s)
{
    // "Ação" becomes {u"Ação", 4}. main refuses captions and hints that are not UTF-8 before it
    // generates anything, so the length -1 does not reach the output.
    return "{u" + literal(s) + ", " + std::to_string(tamanhoEmUtf16(s)) + "}";
}

// Accepts digits with an optional leading '-', and no '+' or spaces. The form is checked first
// because std::stol would accept "12x" as 12 and throw on a text without digits.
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

// Item names become C++ constants in the generated header, so they may hold only ASCII letters,
// digits and '_', and may not begin with a digit.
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
        // Each piece between "::" must be an identifier by itself. "A::" fails because its last
        // piece is empty, and "::A" because its first one is.
        const std::size_t fim = s.find("::", inicio);
        if (!identificador(s.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio)))
            return false;
        if (fim == std::string::npos)
            return true;
        inicio = fim + 2;
    }
}

// What a row may wait for: a table, a table's column ("Tabela.Coluna") or a database function
// ("dbo.Funcao"), as the statement names it (accents and all).
bool nomeDeObjeto(const std::string &s)
{
    if (s.empty() || s.front() == '.' || s.back() == '.')
        return false;
    // Refuses the characters that quote or separate names in a statement. Bytes of accented
    // letters match none of them and pass.
    for (char c : s)
        if (c == ' ' || c == '"' || c == ',' || c == '[' || c == ']' || c == '\'')
            return false;
    return true;
}

// Rewritten only when it changes, so an edit of the notes does not rebuild its users.
bool gravarSeMudou(const char *caminho, const std::string &novo)
{
    {
        // The inner block closes this stream before the same path is opened for writing. A missing
        // file leaves the stream in a failed state, so the function goes on to write it.
        std::ifstream antigo(caminho, std::ios::binary);
        std::ostringstream atual;
        atual << antigo.rdbuf();
        if (antigo && atual.str() == novo)
            return true;
    }
    // A bare file name has an empty parent path, and there is then no directory to create.
    const std::filesystem::path pasta = std::filesystem::path(caminho).parent_path();
    if (!pasta.empty())
        std::filesystem::create_directories(pasta);
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    arquivo << novo;
    return bool(arquivo);
}

// The modules that register the actions of their items.
const std::set<std::string> kModulos = {"Repositorio", "mainwindow", "masterdata", "Sf", "Caixas", "CM", "sales", "PD",
                                        "fiscal", "NFE", "NFE2G", "NFSENacional", "NFSEPBH", "CTE", "dfe", "Cb",
                                        "fleet", "assets", "works", "Reinf", "dbtools", "banking", "Quitacao"};

// The order is that of the tab-separated fields in menu.txt, and the values index Linha::campos.
// Colunas comes last so that it equals the number of columns, 11; a new column goes before it, and
// the message that quotes the limit changes too.
enum Coluna { Nome, Legenda, Pai, Tag, Dica, Atalho, Forma, Modulo, Acao, Notas, Argumentos, Colunas };

// One argument of a generic action: a quoted text ("" is a quote), a word (true, false, @,
// plano) or name=value.
struct Argumento {
    // Empty for a positional argument.
    std::string nome;
    std::string valor;
    // Tells a quoted text from a bare word with the same letters: "@" in quotes is a plain text,
    // while a bare @ asks for the item's statement.
    bool texto = false;
};

// Appends the arguments to saida in order, or returns false with the reason in erro. Given
// "Contas", @, tipo=1 it yields the text Contas, the word @, and the value 1 named tipo. An empty
// field is valid and yields nothing.
bool lerArgumentos(const std::string &s, std::vector<Argumento> &saida, std::string &erro)
{
    std::size_t i = 0;
    auto branco = [&] {
        while (i < s.size() && s[i] == ' ')
            ++i;
    };
    while (true) {
        branco();
        if (i >= s.size())
            return true;
        Argumento a;
        std::size_t inicio = i;
        // Looks ahead for a name. Only an '=' that comes before any comma or quote makes one, so
        // an '=' inside a quoted text is not mistaken for it. In the other cases i goes back and
        // the value is read from the start. Spaces around the '=' are not dropped, so "tipo =1"
        // has a name that main does not know.
        while (i < s.size() && s[i] != ',' && s[i] != '=' && s[i] != '"')
            ++i;
        if (i < s.size() && s[i] == '=') {
            a.nome = s.substr(inicio, i - inicio);
            ++i;
            inicio = i;
        } else {
            i = inicio;
        }
        if (i < s.size() && s[i] == '"') {
            a.texto = true;
            ++i;
            for (;;) {
                if (i >= s.size()) {
                    erro = "texto sem aspas de fecho";
                    return false;
                }
                if (s[i] == '"') {
                    // A doubled quote stands for one quote and does not close the text: "a ""b"""
                    // is read as a "b".
                    if (i + 1 < s.size() && s[i + 1] == '"') {
                        a.valor += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                a.valor += s[i++];
            }
        } else {
            // A bare word runs to the next comma and keeps its inner spaces; only the trailing
            // ones are cut.
            while (i < s.size() && s[i] != ',')
                ++i;
            a.valor = s.substr(inicio, i - inicio);
            while (!a.valor.empty() && a.valor.back() == ' ')
                a.valor.pop_back();
            if (a.valor.empty()) {
                erro = "argumento vazio";
                return false;
            }
        }
        saida.push_back(a);
        branco();
        if (i >= s.size())
            return true;
        // Matters after a quoted text, where only spaces may come before the comma. A bare word
        // has already stopped at a comma or at the end.
        if (s[i] != ',') {
            erro = "falta a vírgula entre os argumentos";
            return false;
        }
        ++i;
    }
}

// The generic action of a row, as the program runs it.
struct AcaoGenerica {
    // Texts that a kind of action does not use stay empty, and main relies on that to tell whether
    // an optional argument was given.
    std::string item, tipo, titulo, tabela, instrucao, cauda, campos, somenteLeitura, sqlDaGrade, coluna, aguarda;
    std::string grupo, moduloDoTipo, nomeDoTipo;
    // -1 stands for no restriction. main accepts 0 to 2 and requires it together with coluna.
    int tipoDeRestricao = -1;
    bool fto = false, plano = false, receber = false;
    std::size_t linha = 0; // the item's row in the table
};

// "[item]" headers, each followed by the lines of its statement (joined by CR LF).
bool lerInstrucoes(const char *caminho, std::map<std::string, std::string> &instrucoes)
{
    // Reading goes on after a bad line, so one run reports all of them; the false at the end then
    // stops main.
    std::ifstream entrada(caminho, std::ios::binary);
    if (!entrada) {
        std::cerr << caminho << ": não foi possível abrir\n";
        return false;
    }
    std::string texto, atual;
    bool ok = true;
    int numero = 0;
    while (std::getline(entrada, texto)) {
        ++numero;
        if (!texto.empty() && texto.back() == '\r')
            texto.pop_back();
        // Blank and '#' lines are dropped inside a statement too, so neither can be part of its
        // text.
        if (texto.empty() || texto[0] == '#')
            continue;
        // A line that both starts with '[' and ends with ']' is taken as a header wherever it
        // stands, so no line of a statement may have that shape.
        if (texto.front() == '[' && texto.back() == ']') {
            atual = texto.substr(1, texto.size() - 2);
            // On a repeated header emplace keeps the earlier text and the lines below are added to
            // it. This does no harm to the output, since ok is now false.
            if (!instrucoes.emplace(atual, std::string()).second) {
                std::cerr << caminho << ":" << numero << ": instrução repetida: " << atual << "\n";
                ok = false;
            }
            continue;
        }
        if (atual.empty()) {
            std::cerr << caminho << ":" << numero << ": linha fora de uma instrução\n";
            ok = false;
            continue;
        }
        std::string &instrucao = instrucoes[atual];
        // The break goes between lines only, so a statement neither starts nor ends with one.
        if (!instrucao.empty())
            instrucao += "\r\n";
        instrucao += texto;
    }
    return ok;
}

// The roots of the menu tree. They are valid parents without having rows of their own, and no row
// may take one of their names.
const char *const kMenusPrincipais[] = {"Menu", "MenuSF", "MenuBO", "MenuPT", "MenuCR", "MenuSV", "MenuCD",
                                         "MenuCS", "MenuES", "MenuVS", "MenuTS", "MenuAI", "MenuLI", "MenuPO",
                                         "MenuAS", "MenuAO", "MenuOB", "MenuPN", "MenuAB", "MenuMT"};

} // namespace

// Works in three stages: read both inputs, check every row while counting the errors, and generate
// only when the count is zero. Both outputs are built in memory first, so a bad table leaves the
// existing files as they were. It exits with 2 for wrong usage and 1 for bad input or a failed
// write.
int main(int argc, char **argv)
{
    if (argc != 5) {
        std::cerr << "uso: tessela-menu <menu.txt> <instrucoes.txt> <saida.cpp> <saida.h>\n";
        return 2;
    }
    std::map<std::string, std::string> instrucoes;
    if (!lerInstrucoes(argv[2], instrucoes))
        return 1;
    std::ifstream entrada(argv[1], std::ios::binary);
    if (!entrada) {
        std::cerr << argv[1] << ": não foi possível abrir\n";
        return 1;
    }
    std::vector<Linha> linhas;
    std::string texto;
    int numero = 0;
    int erros = 0;
    // Reports and counts without stopping, so that one run shows the problems of many rows. The
    // checks that follow must therefore cope with rows already found bad.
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
            erro(numero, "mais de 11 colunas");
        // Pads a short row with empty fields, so that every Coluna value is a valid index from
        // here on. A row that is too long was reported above and is cut.
        l.campos.resize(Colunas);
        linhas.push_back(std::move(l));
    }

    std::set<std::string> nomes;
    for (const char *m : kMenusPrincipais)
        nomes.insert(minusculas(m));
    // Holds pointers into linhas, which must not grow from here on. Unlike nomes, it keeps the
    // exact case, because forwarding items name their target exactly.
    std::map<std::string, const Linha *> porNome;
    for (const Linha &l : linhas) {
        const auto &c = l.campos;
        if (c[Nome].empty() || c[Legenda].empty())
            erro(l.numero, "nome e legenda são obrigatórios");
        else if (!identificador(c[Nome]))
            erro(l.numero, "nome não é um identificador: " + c[Nome]);
        // Compared without case because the generated lookup keys are folded: "Vendas" and
        // "vendas" would be two constants with a single key.
        if (!nomes.insert(minusculas(c[Nome])).second)
            erro(l.numero, "nome repetido: " + c[Nome]);
        porNome.emplace(c[Nome], &l);
        // Tag is written to the generated array without quotes, so it has to be a number; an empty
        // one fails as well.
        if (!inteiro(c[Tag], -32768, 32767))
            erro(l.numero, "Tag não numérico: " + c[Tag]);
        if (!c[Forma].empty() && !inteiro(c[Forma], 1, 7))
            erro(l.numero, "forma desconhecida: " + c[Forma]);
        if (!c[Modulo].empty() && !kModulos.count(c[Modulo]))
            erro(l.numero, "módulo desconhecido: " + c[Modulo]);
        for (const Coluna coluna : {Legenda, Dica})
            if (tamanhoEmUtf16(c[coluna]) < 0)
                erro(l.numero, "texto que não é UTF-8: " + c[coluna]);
        if (!c[Acao].empty() && !nomeDeRotina(c[Acao]))
            erro(l.numero, "ação não é um identificador: " + c[Acao]);
        // Submenus, separators and empty handlers run nothing; every other handler runs an action.
        if (c[Forma].empty() || c[Forma] == "5") {
            // Neither form may name an action. Form 5 may still name its module, while an empty
            // form may not.
            if (!c[Acao].empty())
                erro(l.numero, "ação num item sem manipulador: " + c[Acao]);
            if (c[Forma].empty() && !c[Modulo].empty())
                erro(l.numero, "módulo num item sem manipulador: " + c[Modulo]);
        } else if (c[Modulo].empty() || c[Acao].empty()) {
            erro(l.numero, "item com manipulador sem módulo ou sem ação");
        }
    }
    // Runs after all the names are known, because a child may come before its parent in the table.
    // Parents match without regard to case.
    for (const Linha &l : linhas)
        if (!nomes.count(minusculas(l.campos[Pai])))
            erro(l.numero, "pai inexistente: " + l.campos[Pai]);
    // A forwarding item runs the handler of another item, named exactly; a chain of them must end.
    for (const Linha &l : linhas) {
        if (l.campos[Forma] != "6" || l.campos[Acao].empty())
            continue;
        // Starts with the item itself, so a chain that returns to it is caught: with A to B to A,
        // the second insertion of A fails. Without this set the loop below would never end on such
        // a chain.
        std::set<const Linha *> vistos{&l};
        // Follows the chain until it reaches a target whose form is not 6, which is the normal
        // end.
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
    // The generic actions: a kind by the routine, its arguments in the row.
    std::vector<AcaoGenerica> genericas;
    // Filled while the rows are checked, and compared afterwards with the statements read, to find
    // those that no item uses.
    std::set<std::string> instrucoesUsadas;
    for (const Linha &l : linhas) {
        const auto &c = l.campos;
        // Maps a routine to the name of its kind. The name is written after
        // "TTipoDeAcaoGenerica::" in the output, so it must be an enumerator of that type.
        static const std::map<std::string, std::string> kTipos = {
            {"AbrirConsultaSQL", "ConsultaSQL"},
            {"MostrarListaBase", "ListaBase"},
            {"TEdicaoTabelaEmGrid::Mostrar", "GradeMostrar"},
            {"TEdicaoTabelaEmGrid::Consultar", "GradeConsultar"},
            {"AbrirEdicaoDocFinanceiro", "DocFinanceiro"},
            {"AbrirMontarDocfinParaEdicaoSituacao", "SituacaoDocFinanceiro"}};
        const auto tipo = kTipos.find(c[Acao]);
        if (tipo == kTipos.end()) {
            if (!c[Argumentos].empty())
                erro(l.numero, "argumentos numa ação que não é genérica: " + c[Acao]);
            continue;
        }
        std::vector<Argumento> args;
        std::string problema;
        if (!lerArgumentos(c[Argumentos], args, problema)) {
            erro(l.numero, "argumentos: " + problema);
            continue;
        }
        AcaoGenerica g;
        g.item = c[Nome];
        // The row's index in linhas, not its line number in the file; genericaDaLinha is indexed
        // by it.
        g.linha = std::size_t(&l - linhas.data());
        g.tipo = tipo->second;
        std::vector<const Argumento *> posicionais;
        bool bom = true;
        for (const Argumento &a : args) {
            if (a.nome.empty()) {
                // Named arguments and plano do not enter this list, so they may stand between
                // positional ones without changing their numbers.
                if (a.texto || a.valor == "@" || a.valor == "true" || a.valor == "false")
                    posicionais.push_back(&a);
                else if (a.valor == "plano")
                    g.plano = true;
                else {
                    erro(l.numero, "argumento desconhecido: " + a.valor);
                    bom = false;
                }
            } else if (a.nome == "cauda" && a.texto) {
                g.cauda = a.valor;
            } else if (a.nome == "restricao" && a.texto && identificador(a.valor)) {
                g.coluna = a.valor;
            } else if (a.nome == "tipo" && inteiro(a.valor, 0, 2)) {
                g.tipoDeRestricao = std::stoi(a.valor);
            } else if (a.nome == "CamposDaGrade" && a.texto) {
                g.campos = a.valor;
            } else if (a.nome == "CamposSomenteLeitura" && a.texto) {
                g.somenteLeitura = a.valor;
            } else if (a.nome == "SQLDaGrade" && a.texto) {
                g.sqlDaGrade = a.valor;
            } else if (a.nome == "aguarda" && nomeDeObjeto(a.valor)) {
                g.aguarda = a.valor;
            } else {
                erro(l.numero, "argumento desconhecido ou mal formado: " + a.nome);
                bom = false;
            }
        }
        // Takes the positional argument at i, counted from 0, as a text. A bare @ is replaced by
        // the statement filed under the item's own name, in exact case. Messages count from 1, so
        // a missing i = 1 is reported as argument 2.
        auto textoEm = [&](std::size_t i, std::string &destino) {
            if (i >= posicionais.size() || !(posicionais[i]->texto || posicionais[i]->valor == "@")) {
                erro(l.numero, "falta o argumento " + std::to_string(i + 1) + " de " + c[Acao]);
                bom = false;
                return;
            }
            if (posicionais[i]->valor == "@" && !posicionais[i]->texto) {
                const auto achada = instrucoes.find(c[Nome]);
                if (achada == instrucoes.end()) {
                    erro(l.numero, "instrução inexistente em instrucoes.txt: " + c[Nome]);
                    bom = false;
                    return;
                }
                instrucoesUsadas.insert(c[Nome]);
                destino = achada->second;
            } else {
                destino = posicionais[i]->valor;
            }
        };
        // The default for the kinds that take two positional arguments; the others set their own
        // number in their branch.
        std::size_t esperados = 2;
        if (g.tipo == "ConsultaSQL") {
            textoEm(0, g.titulo);
            textoEm(1, g.instrucao);
        } else if (g.tipo == "ListaBase") {
            textoEm(0, g.titulo);
            textoEm(1, g.instrucao);
            esperados = 3;
            if (posicionais.size() < 3 || posicionais[2]->texto || (posicionais[2]->valor != "true" && posicionais[2]->valor != "false")) {
                erro(l.numero, "MostrarListaBase pede true ou false no terceiro argumento");
                bom = false;
            } else {
                g.fto = posicionais[2]->valor == "true";
            }
        } else if (g.tipo == "GradeMostrar") {
            textoEm(0, g.tabela);
            textoEm(1, g.titulo);
            // Fails when just one of the two is given; both or neither is fine.
            if (g.campos.empty() != g.somenteLeitura.empty()) {
                erro(l.numero, "CamposDaGrade e CamposSomenteLeitura vêm juntos");
                bom = false;
            }
        } else if (g.tipo == "DocFinanceiro") {
            textoEm(0, g.tabela);
            textoEm(1, g.grupo);
            textoEm(2, g.moduloDoTipo);
            textoEm(3, g.nomeDoTipo);
            esperados = 4;
            if (g.tabela != "DOCREC" && g.tabela != "DOCPAG") {
                erro(l.numero, "AbrirEdicaoDocFinanceiro pede DOCREC ou DOCPAG: " + g.tabela);
                bom = false;
            }
        } else if (g.tipo == "SituacaoDocFinanceiro") {
            if (posicionais.empty() || posicionais[0]->texto || (posicionais[0]->valor != "true" && posicionais[0]->valor != "false")) {
                erro(l.numero, c[Acao] + " pede true ou false no primeiro argumento");
                bom = false;
            } else {
                g.receber = posicionais[0]->valor == "true";
            }
            textoEm(1, g.nomeDoTipo);
        } else {
            // GradeConsultar, the only kind left: its title is positional and its query comes by
            // name in SQLDaGrade.
            textoEm(0, g.titulo);
            esperados = 1;
            if (g.sqlDaGrade.empty()) {
                erro(l.numero, "TEdicaoTabelaEmGrid::Consultar pede SQLDaGrade");
                bom = false;
            }
        }
        // Catches surplus arguments, which the branches above do not look at.
        if (posicionais.size() != esperados) {
            erro(l.numero, c[Acao] + " pede " + std::to_string(esperados) + " argumentos");
            bom = false;
        }
        // With restricao but no tipo, the left side is false and the right side true, so they
        // differ and the row is refused. With both or neither the sides agree.
        if (g.coluna.empty() != (g.tipoDeRestricao < 0)) {
            erro(l.numero, "restrição e tipo vêm juntos");
            bom = false;
        }
        if ((!g.coluna.empty() || g.plano || !g.cauda.empty()) && g.tipo != "ConsultaSQL" && g.tipo != "ListaBase") {
            erro(l.numero, "restrição, plano e cauda só cabem numa consulta ou listagem");
            bom = false;
        }
        if (bom)
            genericas.push_back(g);
    }
    // Has to come after the loop over the rows, which is what fills instrucoesUsadas.
    for (const auto &[nome, instrucao] : instrucoes)
        if (!instrucoesUsadas.count(nome)) {
            std::cerr << argv[2] << ": instrução sem item que a use: " << nome << "\n";
            ++erros;
        }
    // the generated children and keys' table hold rows as short
    if (linhas.size() > 32767) {
        std::cerr << argv[2] << ": mais de 32767 linhas\n";
        ++erros;
    }
    if (erros)
        return 1;

    std::ostringstream saida;
    saida << "// Generated by tessela-menu from data/menu/menu.txt; edit that file instead.\n"
             "#include \"mainwindow/servicos/AcoesGenericas.h\"\n"
             "#include \"mainwindow/servicos/Menu.h\"\n"
             "#include \"mainwindow/servicos/TabelaDoMenu_p.h\"\n\n"
             "#include <iterator>\n\n"
             "namespace {\n"
             "constexpr TItemDeMenu kTabelaDoMenu[] = {\n";
    // Rows keep their order in the file. Their index is the row number that the other generated
    // tables and the itm constants use, so all of them must be written from the same linhas.
    for (const Linha &l : linhas) {
        const auto &c = l.campos;
        saida << "    {" << literal(c[Nome]) << ", " << literal(c[Legenda]) << ", " << literal(c[Pai]) << ", "
              << c[Tag] << ", " << literal(c[Dica]) << ", " << literal(c[Atalho]) << ", TFormaDoManipulador("
              << (c[Forma].empty() ? "0" : c[Forma]) << "), " << literal(c[Modulo]) << ", " << literal(c[Acao])
              << "},\n";
    }
    saida << "};\n\n"
             "constexpr TAcaoGenericaDoMenu kAcoesGenericas[] = {\n";
    // The values are positional, so their order must follow that of TAcaoGenericaDoMenu; a change
    // there has to be repeated here.
    for (const AcaoGenerica &g : genericas) {
        saida << "    {" << literal(g.item) << ", TTipoDeAcaoGenerica::" << g.tipo << ", " << literal(g.titulo) << ", "
              << literal(g.tabela) << ", " << literal(g.instrucao) << ", " << literal(g.cauda) << ", "
              << (g.fto ? "true" : "false") << ", " << literal(g.campos) << ", " << literal(g.somenteLeitura) << ", "
              << literal(g.sqlDaGrade) << ", " << literal(g.coluna) << ", " << g.tipoDeRestricao << ", "
              << (g.plano ? "true" : "false") << ", " << literal(g.aguarda) << ", " << literal(g.grupo) << ", "
              << literal(g.moduloDoTipo) << ", " << literal(g.nomeDoTipo) << ", " << (g.receber ? "true" : "false") << "},\n";
    }
    // Each row's texts, its name's key and its children, the main menus' children, the keys'
    // hash table and each row's generic action, worked out here: the program would otherwise
    // convert and fold a thousand names and index them at every start.
    std::map<std::string, std::vector<std::size_t>> filhos;
    // Groups the row indexes under the folded parent name, in file order, so children keep the
    // order of the table.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        filhos[minusculas(linhas[i].campos[Pai])].push_back(i);
    std::vector<std::size_t> listaDeFilhos;
    // Appends a menu's children to listaDeFilhos and returns "start, count" for them. With 5
    // entries already listed, a menu with 3 children gets "5, 3" and one without gets "5, 0". Each
    // call appends, so call it once per menu.
    auto faixaDosFilhos = [&](const std::string &nome) {
        const auto f = filhos.find(minusculas(nome));
        const std::size_t inicio = listaDeFilhos.size();
        if (f != filhos.end())
            listaDeFilhos.insert(listaDeFilhos.end(), f->second.begin(), f->second.end());
        return std::to_string(inicio) + ", " + std::to_string(listaDeFilhos.size() - inicio);
    };
    saida << "};\n\n"
             "constexpr TLinhaGeradaDoMenu kLinhasGeradasDoMenu[] = {\n";
    for (const Linha &l : linhas) {
        const auto &c = l.campos;
        // The hint splits at its first '|' into a short and a long text: "Abre|Abre a lista" gives
        // "Abre" and "Abre a lista". Without a bar both are the whole hint.
        const std::size_t barra = c[Dica].find('|');
        const std::string dica = barra == std::string::npos ? c[Dica] : c[Dica].substr(0, barra);
        const std::string dicaLonga = barra == std::string::npos ? c[Dica] : c[Dica].substr(barra + 1);
        saida << "    {" << textoGerado(c[Nome]) << ", " << textoGerado(minusculas(c[Nome])) << ", "
              << textoGerado(c[Legenda]) << ", " << textoGerado(dica) << ", " << textoGerado(dicaLonga) << ", "
              << faixaDosFilhos(c[Nome]) << "},\n";
    }
    saida << "};\n\n"
             "constexpr TMenuPrincipalGerado kMenusPrincipaisGerados[] = {\n";
    for (const char *m : kMenusPrincipais)
        saida << "    {" << textoGerado(minusculas(m)) << ", " << faixaDosFilhos(m) << "},\n";
    saida << "};\n\n"
             "constexpr short kFilhosGeradosDoMenu[] = {";
    // The list is complete only here, after the rows and the main menus have each claimed their
    // range. Writing it earlier would leave ranges pointing past its end.
    for (std::size_t i = 0; i < listaDeFilhos.size(); ++i)
        saida << (i % 32 ? " " : "\n    ") << listaDeFilhos[i] << ",";
    // The rows by an open-addressing table over their keys' FNV-1a hash, which the program
    // computes the same way over a name folded as it reads it.
    std::size_t tamanho = 1;
    // The size is a power of two, so a mask can replace the remainder, and at least twice the
    // number of rows, so free slots always remain to end a search. 1000 rows give 2048 slots.
    while (tamanho < 2 * linhas.size())
        tamanho *= 2;
    std::vector<int> dispersao(tamanho, -1);
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        // The product is meant to wrap at 32 bits; another width would give other slots than the
        // program looks in.
        std::uint32_t h = 2166136261u;
        for (unsigned char c : minusculas(linhas[k].campos[Nome]))
            h = (h ^ c) * 16777619u;
        std::size_t i = h & (tamanho - 1);
        // On a collision the row goes to the next free slot, wrapping at the end: with 8 slots and
        // slot 7 taken, slot 0 is tried next. A reader has to probe in the same order and stop at
        // -1.
        while (dispersao[i] >= 0)
            i = (i + 1) & (tamanho - 1);
        dispersao[i] = int(k);
    }
    saida << "\n};\n\n"
             "constexpr short kDispersaoDasChaves[] = {";
    for (std::size_t i = 0; i < dispersao.size(); ++i)
        saida << (i % 32 ? " " : "\n    ") << dispersao[i] << ",";
    std::vector<int> genericaDaLinha(linhas.size(), -1);
    // Turns the link around, from action to row into row to action, so a row finds its action by
    // index without a search.
    for (std::size_t i = 0; i < genericas.size(); ++i)
        genericaDaLinha[genericas[i].linha] = int(i);
    saida << "\n};\n\n"
             "// Each row's generic action, by its place in kAcoesGenericas; -1 for none.\n"
             "constexpr short kGenericaDaLinha[] = {";
    for (std::size_t i = 0; i < genericaDaLinha.size(); ++i)
        saida << (i % 32 ? " " : "\n    ") << genericaDaLinha[i] << ",";
    saida << "\n};\n}\n\n"
             "std::span<const TItemDeMenu> ItensDoMenu()\n{\n    return kTabelaDoMenu;\n}\n\n"
             "std::span<const TLinhaGeradaDoMenu> LinhasGeradasDoMenu()\n{\n    return kLinhasGeradasDoMenu;\n}\n\n"
             "std::span<const TMenuPrincipalGerado> MenusPrincipaisGerados()\n{\n    return kMenusPrincipaisGerados;\n}\n\n"
             "std::span<const short> FilhosGeradosDoMenu()\n{\n    return kFilhosGeradosDoMenu;\n}\n\n"
             "std::span<const short> DispersaoDasChaves()\n{\n    return kDispersaoDasChaves;\n}\n\n"
             "std::span<const TAcaoGenericaDoMenu> AcoesGenericasDoMenu()\n{\n    return kAcoesGenericas;\n}\n\n"
             "const TAcaoGenericaDoMenu *AcaoGenericaDaLinha(TIdDoItem item)\n{\n"
             "    if (item.Indice < 0 || std::size_t(item.Indice) >= std::size(kGenericaDaLinha))\n        return nullptr;\n"
             "    const int g = kGenericaDaLinha[item.Indice];\n"
             "    return g < 0 ? nullptr : &kAcoesGenericas[g];\n}\n";

    // Each item becomes a constant holding its row index. Editing a caption leaves this text the
    // same, so gravarSeMudou does not touch the header; adding or moving rows changes it.
    std::ostringstream itens;
    itens << "// Generated by tessela-menu from data/menu/menu.txt; edit that file instead.\n"
             "#pragma once\n"
             "#include \"mainwindow/servicos/IdDoItem.h\"\n\n"
             "namespace itm {\n";
    for (std::size_t i = 0; i < linhas.size(); ++i)
        itens << "inline constexpr TIdDoItem " << linhas[i].campos[Nome] << "{" << i << "};\n";
    itens << "}\n";

    // If the source cannot be written, the header is not attempted, and the exit code is 1.
    return gravarSeMudou(argv[3], saida.str()) && gravarSeMudou(argv[4], itens.str()) ? 0 : 1;
}

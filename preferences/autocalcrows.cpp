// The row tables: every caption, name, default and help text of the three pages in one place.
#include "preferences/autocalcrows.h"

#include <array>

namespace karvo::preferences {

namespace {

constexpr std::array<AutoCalcRow, 12> rows{{
    {1, "700", "line700Division", " Line 700 - Division", "The division of line 700 between lines 701 and 702",
     "line700EnabledCheckbox", "line701borrowerSpinner", 100, "line701sellerSpinner", 0, nullptr, nullptr,
     "Line 701 and Line 702 (Division Of Commission) spinners are", false},
    {1, "901", "line901", " Line 901 - Interest", "Line 901 - Interest", "line901EnabledCheckbox",
     "line901BorrowerSpinner", 100, "line901SellerSpinner", 0, "line901ScriptBtn", "line901auto",
     "Line 901 Borrower and Line 901 Seller (Interest) spinners are", false},
    {1, "1001", "line1001", " Line 1001 - Hazard", "Line 1001 - Hazard", "line1001EnabledCheckbox",
     "line1001BorrowerSpinner", 100, "line1001SellerSpinner", 0, "line1001ScriptBtn", "line1001auto",
     "Line 1001 Borrower and Line 1001 Seller (Hazard) spinners are", false},
    {1, "1002", "line1002", " Line 1002 - Mortgage", "Line 1002 - Mortgage", "line1002EnabledCheckbox",
     "line1002BorrowerSpinner", 100, "line1002SellerSpinner", 0, "line1002ScriptBtn", "line1002auto",
     "Line 1002 Borrower and Line 1002 Seller (Mortgage) spinners are", false},
    {1, "1003", "line1003", " Line 1003 - City Tax", "Line 1003 - City Tax", "line1003EnabledCheckbox",
     "line1003BorrowerSpinner", 100, "line1003SellerSpinner", 0, "line1003ScriptBtn", "line1003auto",
     "Line 1003 Borrower and Line 1003 Seller (City Tax) spinners are", false},
    {1, "1004", "line1004", " Line 1004 - County Tax", "Line 1004 - County Tax", "line1004EnabledCheckbox",
     "line1004BorrowerSpinner", 100, "line1004SellerSpinner", 0, "line1004ScriptBtn", "line1004auto",
     "Line 1004 Borrower and Line 1004 Seller (County Tax) spinners are", false},
    {1, "1005", "line1005", " Line 1005 - Assessments", "Line 1005 - Assessments", "line1005EnabledCheckbox",
     "line1005BorrowerSpinner", 100, "line1005SellerSpinner", 0, "line1005ScriptBtn", "line1005auto",
     "Line 1005 Borrower and Line 1005 Seller (Assessments) spinners are", false},
    {1, "1006", "line1006", " Line 1006", "Line 1006", "line1006EnabledCheckbox", "line1006BorrowerSpinner", 100,
     "line1006SellerSpinner", 0, "line1006ScriptBtn", "line1006auto",
     "Line 1006 Borrower and Line 1006 Seller spinners are", false},
    {5, "1201", "line1201", " Line 1201 - Recording Fees", "Line 1201 - Recording Fees", "line1201EnabledCheckbox",
     "line1201BorrowerSpinner", 100, "line1201SellerSpinner", 0, "line1201ScriptBtn", nullptr,
     "Line 1201 Borrower and Line 1201 Seller (Recording Fees) spinners are", true},
    {5, "1202", "line1202", " Line 1202-City/Cnty tax/stamps", "Line 1202 - City/County tax/stamps",
     "line1202EnabledCheckbox", "line1202BorrowerSpinner", 100, "line1202SellerSpinner", 0, "line1202ScriptBtn",
     nullptr, "Line 1202 Borrower and Line 1202 Seller (City/County tax/stamps) spinners are", false},
    {5, "1203", "line1203Deed", " Line 1203 - Deed", "Line 1203 - State tax/stamps", "line1203DeedEnabledCheckbox",
     "line1203DeedBorrowerSpinner", 0, "line1203DeedSellerSpinner", 100, "line1203DeedScriptBtn", nullptr,
     "Line 1203 Borrower and Line 1203 Seller (State tax/stamps) spinners are", false},
    {5, "1203", "line1203Mortgage", " Line 1203 - Mortgage", "Line 1203 - State tax/stamps",
     "line1203MortgageEnabledCheckbox", "line1203MortgageBorrowerSpinner", 100, "line1203MortgageSellerSpinner", 0,
     "line1203MortgageScriptBtn", nullptr, "Line 1203 Borrower and Line 1203 Seller (State tax/stamps) spinners are",
     false},
}};

constexpr std::array<TaxRuleRow, 11> taxRows{{
    {" Line 70x - Interest", "Change the tax rules for lines 701 and 702", "Ccmndbtn1",
     "Start the script engine to change the tax rules for lines 701 and 702", "line70xtax"},
    {" Line 901 - Interest", "Change the tax rules of line 901", "Ccmndbtn2",
     "Start the script engine to change the tax rules for line 901", "line901tax"},
    {" Line 1001 - Hazard", "Change the tax rules of line 1001", "Ccmndbtn3",
     "Start the script engine to change the tax rules for line 1001", "line1001tax"},
    {" Line 1002 - Mortgage", "Change the tax rules for line 1002", "Ccmndbtn4",
     "Start the script engine to change the tax rules for line 1002", "line1002tax"},
    {" Line 1003 - City Tax", "Change the tax rules for line 1003", "Ccmndbtn5",
     "Start the script engine to change the tax rules for line 1003", "line1003tax"},
    {" Line 1004 - County Tax", "Change the tax rules for line 1004", "Ccmndbtn6",
     "Start the script engine to change the tax rules for line 1004", "line1004tax"},
    {" Line 1005 - Assessments", "Change the tax rules for line 1005", "Ccmndbtn7",
     "Start the script engine to change the tax rules for line 1005", "line1005tax"},
    {" Line 1006", "Change the tax rules for line 1006", "Ccmndbtn8",
     "Start the script engine to change the tax rules for line 1006", "line1006tax"},
    {" Line 1201 - Recording Fees", "Change the tax rules for line 1201", "Ccmndbtn9",
     "Start the script engine to change the tax rules for line 1201", "line1201tax"},
    {" Line 1202-City/Cnty tax/stamps", "Change the tax rules for line 1202", "Ccmndbtn10",
     "Start the script engine to change the tax rules for line 1202", "line1202tax"},
    {" Line 1203-State tax/stamps", "Change the tax rules for line 1203", "Ccmndbtn11",
     "Start the script engine to change the tax rules for line 1203", "line1203tax"},
}};

} // namespace

std::span<const AutoCalcRow> autoCalcRows() { return rows; }

// Lent on the same terms as autoCalcRows. Indexes 0 to 9 cover the same lines in the same order in
// both tables, but index 10 here answers to both 10 and 11 there, so a shared index can't be used
// past 1202.
std::span<const TaxRuleRow> taxRuleRows() { return taxRows; }

} // namespace karvo::preferences

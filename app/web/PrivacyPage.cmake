# Writes the privacy policy the game ships as a page of the web site, in each of its seven
# languages, from the privacy panel's own texts, so that the page and the panel never differ.
#   cmake -DCONTENT=DIR -DOUT=FILE -P PrivacyPage.cmake
file(READ "${CONTENT}/templates/PrivacyPanel.json" panel)

# The seven versions of the text of the panel's object NAME, into VAR_<language>.
function(read_versions name var)
    string(JSON count LENGTH "${panel}" object children 1 children)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON childName GET "${panel}" object children 1 children ${i} name)
        if(childName STREQUAL name)
            string(JSON components GET "${panel}" object children 1 children ${i} components)
            string(JSON parts LENGTH "${components}")
            math(EXPR lastPart "${parts} - 1")
            foreach(j RANGE ${lastPart})
                string(JSON type GET "${components}" ${j} type)
                if(type STREQUAL "TranslatedText")
                    foreach(language russian english italian spanish german portuguese french)
                        string(JSON text GET "${components}" ${j} fields ${language})
                        set(${var}_${language} "${text}" PARENT_SCOPE)
                    endforeach()
                    return()
                endif()
            endforeach()
        endif()
    endforeach()
    message(FATAL_ERROR "PrivacyPanel.json: no translated text in ${name}")
endfunction()

function(html_escape text var)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

read_versions(PrivacyTitle title)
read_versions(PrivacyText policy)
string(CONCAT page "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<title>Prism Relay: ${title_english}</title>\n"
    "<style>body{font-family:sans-serif;max-width:44em;margin:2em auto;padding:0 1em;"
    "background:#0b1020;color:#e4e9fb;line-height:1.5}h2{margin-top:2em}</style>\n</head>\n<body>\n")
foreach(pair english:en russian:ru italian:it spanish:es german:de portuguese:pt french:fr)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 language)
    list(GET pair 1 code)
    html_escape("${title_${language}}" heading)
    html_escape("${policy_${language}}" text)
    string(REPLACE "\n\n" "</p><p>" text "${text}")
    string(REPLACE "\n" "<br>" text "${text}")
    string(REPLACE "</p><p>" "</p>\n<p>" text "${text}")
    string(APPEND page "<section lang=\"${code}\">\n<h2>${heading}</h2>\n<p>${text}</p>\n</section>\n")
endforeach()
string(APPEND page "</body>\n</html>\n")
file(WRITE "${OUT}" "${page}")
